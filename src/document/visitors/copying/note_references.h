// document/visitors/copying/note_references.h: keeps a pasted copy from naming a comment or a note that is not its own.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "ooxml/tree/element.h"

namespace zo {

class CPaquetDocx;

/// One for each insertion. A paste brings no comment or note with it, only the marks and the references that name
/// them by id: a copy keeps those of a comment or a note that its document has and that nothing else there names, as
/// after its text was cut. Any other would name a comment or a note of the source under an id that the document gives
/// another one or none, which other programs refuse to open, or show one note in two places.
class CRenvoisNotes {
public:
    /// Takes out of a copy that knows its package what it may not name. One that stands in it already names its
    /// comments and notes there itself, and keeps none: its original, in this document or another, names them too.
    void Ajuste(CElementOOXML& copie);

    enum class EGenre { Commentaire, NoteBas, NoteFin };
    using Renvoi = std::pair<EGenre, std::string>;

private:
    void Lit(const CPaquetDocx& paquet);

    /// The comments and notes of the document that nothing names, by kind and id.
    std::set<Renvoi> m_libres;
    bool m_bLu = false;
};

}  // namespace zo
