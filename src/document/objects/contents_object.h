// document/objects/contents_object.h: docTableDesMatières, the settings of a table of contents.
#pragma once

#include <optional>
#include <string>

#include "document/fields/toc_options.h"
#include "document/objects/document_object.h"
#include "runtime/text/host_string.h"

namespace zo {

struct STChampSitue;

/// Free-standing, or bound to a field, whose instruction each change of a setting then rewrites undoably.
class CDocTableDesMatieresVM final
    : public CObjetDocument<CDocTableDesMatieresVM, ETypeModele::DocTableDesMatieres, Poignee<CElementOOXML>> {
public:
    CDocTableDesMatieresVM() { m_niveaux.resize(kNbNiveauxTOC); }

    /// Takes its settings from the instruction of a field. The caller holds the lock.
    void Attache(IDocument* histoire, const STChampSitue& champ);

    bool bGetNumerosPage() const {
        Relit();
        return m_bNumerosPage;
    }
    /// A change that the history refuses says so, and leaves the settings as they were.
    void SetNumerosPage(bool bNumeros, CXError& erreur);
    /// For each level, the names of its paragraph styles, between commas, tabs or line ends.
    const CTableauCXString& Niveaux() const {
        Relit();
        return m_niveaux;
    }
    void SetNiveaux(const CTableauCXString& niveaux, CXError& erreur);

    /// The instruction of a field that has these settings.
    std::u16string sConstruitCode() const;

    /// Both concern only the settings, and a reset leaves the field as it is. A copy that the history refuses says so.
    void vCopieDepuis(const CDocTableDesMatieresVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override;

private:
    using NomsParNiveau = std::vector<std::vector<std::u16string>>;

    void LitCode(std::u16string_view code) const;
    /// Without levels, only the switches of the links and of the page numbers; `sansNumeros` leaves the page numbers
    /// out, `arguments` follow the field's name, and `stylesGardes` end the style switch as they are spelt, while
    /// `stylesAvant` begin it, when it has other pairs.
    std::u16string sConstruitCode(bool bAvecNiveaux, std::u16string_view sansNumeros, std::u16string_view arguments,
                                  std::u16string_view stylesGardes, std::u16string_view stylesAvant = {}) const;
    /// Whether each of the nine levels lists its heading style alone, as a field that names none is read.
    bool bNiveauxDesTitres() const;
    /// The names of a level: those that it read from its field while its text is the one that they made, else the
    /// pieces of its text.
    std::vector<std::u16string_view> Noms(size_t indice) const;
    /// That of the field, while there is one. The caller holds the lock.
    std::optional<std::u16string> Instruction() const;
    /// Reads the settings from the field again when its instruction is no longer the one that they were read from or
    /// written to: undo, redo and other edits change the instruction, not the object.
    void Relit() const;
    /// `lus` replaces the names read from the field, when it is given.
    void Applique(bool bNumeros, CTableauCXString niveaux, std::optional<NomsParNiveau> lus, CXError& erreur);
    /// False when the field does not take the instruction. One whose instruction cannot be read is left as it is, with
    /// `bIllisible` raised: what of it the settings would replace is not known, and the rest would be lost.
    bool bAppliqueCode(bool& bIllisible);

    // What a bound object reads is what its field holds, unless it was reset since: an undo, a redo or another edit of
    // the instruction changes the field alone, and so does a write that memory runs out for, which the field may have
    // taken or not.
    mutable bool m_bNumerosPage = false;
    mutable CTableauCXString m_niveaux;
    /// A name that a field gives may hold a tab or a line end, which the text of its level cannot tell from two names:
    /// it is written back as it stands.
    mutable NomsParNiveau m_nomsLus;
    /// The field's instruction that the settings were last read from or written to; none while they are to be read.
    mutable std::optional<std::u16string> m_sCode;
    /// The settings of the last write, and the instruction that it gave the field.
    struct STEcrits {
        std::u16string code;
        bool bNumerosPage = false;
        CTableauCXString niveaux;
        NomsParNiveau lus;
    };
    std::optional<STEcrits> m_ecrits;
};

}  // namespace zo
