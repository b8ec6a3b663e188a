// document/objects/contents_object.h: docTableDesMatières, the settings of a table of contents.
#pragma once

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

    bool bGetNumerosPage() const { return m_bNumerosPage; }
    void SetNumerosPage(bool bNumeros);
    /// For each level, the names of its paragraph styles, between commas, tabs or line ends.
    const CTableauCXString& Niveaux() const { return m_niveaux; }
    /// Refuses a semicolon, which the field's list of styles stands between a name and its level.
    void SetNiveaux(const CTableauCXString& niveaux, CXError& erreur);

    /// The instruction of a field that has these settings.
    std::u16string sConstruitCode() const;

    /// Both concern only the settings, and a reset leaves the field as it is.
    void vCopieDepuis(const CDocTableDesMatieresVM& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override;

private:
    void LitCode(std::u16string_view code);
    void AppliqueCode();

    bool m_bNumerosPage = false;
    CTableauCXString m_niveaux;
};

}  // namespace zo
