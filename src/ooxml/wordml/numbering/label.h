// ooxml/wordml/numbering/label.h: the label that a list puts before a paragraph: a number, a bullet or a picture.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "ooxml/values/codes.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/numbering/counters.h"

namespace zo {

class CElementOOXML;
class CElementW_lvl;
class CElementW_p;

/// Its pointers are into the tree, and are valid until the document changes.
struct STEtiquetteListe {
    std::u16string texte;
    /// The `v:shape` of a picture bullet, which is shown in place of the text; otherwise null.
    CElementOOXML* image = nullptr;
    CElementW_p* paragraphe = nullptr;
    const CElementW_lvl* definition = nullptr;  ///< The list level that it stands for.
    ESuffixe suffixe = ESuffixe::Aucun;
    std::optional<EJustification> alignement;
    int32_t idNumerotation = 0;
    int32_t niveau = 0;

    /// How many times a picture bullet is shown: once for each character of the level's text, which a file may make
    /// as long as it likes, and so at most 16 times.
    size_t nLongueurImage() const { return std::clamp<size_t>(texte.size(), 1, 16); }
    /// How far its alignment moves a label of that width to the left.
    double dRecul(double largeur) const;
    /// That of its level, then that of the paragraph's mark, whether the paragraph or its style names the list.
    CFormatCaractereFige Format(EPortee portee = EPortee::Effective) const;
};

/// Counts a paragraph and gives its label; nothing, and no counting, when it is not numbered. To be called once for
/// each paragraph, in the document's order. A number in words is left out when the host cannot write it.
std::optional<STEtiquetteListe> CompteEtEtiquette(CElementW_p& paragraphe, CCompteursNumerotation& compteurs);

}  // namespace zo
