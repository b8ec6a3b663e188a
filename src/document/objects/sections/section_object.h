// document/objects/sections/section_object.h: docSection, a section of a document or the description of one.
#pragma once

#include <array>
#include <memory>

#include "document/objects/document_object.h"
#include "document/sections/section_doc.h"
#include "ooxml/wordml/editing/section_edits.h"

namespace zo {

class CDocFormatMulticolonneVM;
class CDocSectionEnteteVM;

/// In the order in which a copy writes them.
enum class ELongueurSection : size_t { Haut, Bas, Gauche, Droite, Entete, PiedDePage, Hauteur, Largeur };

/// How the language numbers the ways in which a section starts. It knows no "next column".
ETypeSautSection eTypeSautDe(EDebutSection debut);

/// Without a section, it reads what was last written, less what undo took back while it stood for one. Lengths are in
/// millimetres. A change that the history refuses, while a step is under way, says so in `erreur`.
class CDocSectionVM final : public CObjetDocument<CDocSectionVM, ETypeModele::DocSection, Ref<CSectionDoc>> {
public:
    using CObjetDocument::Attache;
    /// `histoire` is any story of the section's document.
    void Attache(IDocument* histoire, CElementW_sectPr& section);

    /// 0 or 1; any other value is ignored.
    int32_t nGetOrientation() const;
    void SetOrientation(int32_t orientation, CXError& erreur);
    double dGetLongueur(ELongueurSection longueur) const;
    void SetLongueur(ELongueurSection longueur, double valeur, CXError& erreur);
    /// An `ETypeSautSection` from 1 to 4; any other value is ignored.
    int32_t nGetTypeDebut() const;
    void SetTypeDebut(int32_t type, CXError& erreur);
    bool bGetPremierePageDistincte() const;
    void SetPremierePageDistincte(bool bDistincte, CXError& erreur);
    /// From 1, which is also the answer without a section.
    int32_t nGetNumeroSection() const;

    Ref<CDocSectionEnteteVM> pclGetEntetes() const;
    Ref<CDocSectionEnteteVM> pclGetPiedsDePage() const;
    Ref<CDocFormatMulticolonneVM> pclGetMulticolonne() const;

    /// A bound source shares its section; any other has its values written, one by one.
    void vCopieDepuis(const CDocSectionVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override;

private:
    struct STDescription {
        int32_t orientation = 0;
        std::array<double, 8> longueurs{25, 25, 25, 25, 12.5, 12.5, 297, 210};
        int32_t typeDebut = 1;
        bool bPremierePageDistincte = false;
    };

    CElementW_sectPr* pclGetSection() const { return Cible() ? Cible()->pclGetSection() : nullptr; }
    /// That of the section, when there is one.
    STDescription LitDescription() const;
    /// Gives the description what `change` makes of it and, while there is a section, the section what
    /// `ecrit(modele, aussi)` writes in one step.
    template <class Change, class Ecriture>
    void Modifie(Change change, Ecriture ecrit, CXError& erreur);

    /// Shared with the steps that change it, which may outlive the object. A reset, or a copy that binds it to another
    /// section, gives it one of its own.
    std::shared_ptr<STDescription> m_description = std::make_shared<STDescription>();
};

}  // namespace zo
