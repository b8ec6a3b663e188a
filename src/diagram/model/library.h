// diagram/model/library.h: a named set of model elements, which the user drags into a diagram.
#pragma once

#include <string>

#include "diagram/model/group.h"

namespace zo {

class CFluxMemoire;

class CDiagBibliotheque final : public CObjetLangage<CDiagBibliotheque, ETypeModele::DiagBibliotheque> {
public:
    /// The editor's host hears of every change.
    explicit CDiagBibliotheque(IEditeurModele* editeur = nullptr);
    ~CDiagBibliotheque() override;

    const std::u16string& sGetNom() const { return m_sNom; }
    void SetNom(std::u16string_view nom);
    /// Its children are the models.
    CDiagGroupe& Contenu() const { return *m_contenu; }

    /// The models become the top-level elements of a diagram, top to bottom, then left to right.
    void PrendModeles(const CDiagramme& diagramme);
    /// The same from a diagram file; a failure leaves the models as they were.
    bool bChargeBibliotheque(const char16_t* chemin, IVMHote* vm, CXError& erreur);
    /// Writes a diagram file with the models in one column.
    bool SauveBibliothequeCommeDiagramme(std::u16string_view chemin, CXError& erreur) const;
    /// Writes the library's own record: its name and its models.
    bool bSauveBibliotheque(CFluxMemoire& flux) const;

    void CopieDepuis(const CDiagBibliotheque& source);
    void vCopieDepuis(const CDiagBibliotheque& source, const STAppel&) override { CopieDepuis(source); }
    void vReinitialise(const STAppel&) override;

private:
    void SignaleModification() const;

    std::u16string m_sNom;
    Ref<CDiagGroupe> m_contenu;
    Poignee<IEditeurModele> m_editeur;
};

}  // namespace zo
