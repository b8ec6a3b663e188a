// diagram/model/library.cpp: a named set of model elements, which the user drags into a diagram.
#include "diagram/model/library.h"

#include "diagram/model/archive.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"

namespace zo {
namespace {

constexpr STVersionsBloc kVersionsBibliotheque{1};
/// From the top of one model to that of the next, in a saved library.
constexpr double kPasDesModeles = 128;

}  // namespace

CDiagBibliotheque::CDiagBibliotheque(IEditeurModele* editeur) : m_contenu(Cree<CDiagGroupe>()), m_editeur(editeur) {}

CDiagBibliotheque::~CDiagBibliotheque() = default;

void CDiagBibliotheque::SignaleModification() const {
    if (m_editeur) m_editeur->SignaleBibliothequesModifiees();
}

void CDiagBibliotheque::SetNom(std::u16string_view nom) {
    m_sNom = nom;
    SignaleModification();
}

void CDiagBibliotheque::PrendModeles(const CDiagramme& diagramme) {
    std::vector<Ref<CDiagForme>> modeles = diagramme.Racine().Enfants();
    std::ranges::stable_sort(modeles, [](const auto& a, const auto& b) { return bAvantParPosition(*a, *b); });
    // Every clone is made before the models held go, so that running out of memory leaves those as they were.
    for (int32_t index = 0; Ref<CDiagForme> & modele : modeles) {
        modele = modele->pclCloneElement();
        modele->SetIndex(index++);
    }
    m_contenu->RemplaceEnfants(std::move(modeles));
    SignaleModification();
}

bool CDiagBibliotheque::bChargeBibliotheque(const char16_t* chemin, IVMHote* vm, CXError& erreur) {
    const auto diagramme = Cree<CDiagramme>();
    if (!diagramme->bChargeDiagramme(chemin, vm, erreur)) return false;
    PrendModeles(*diagramme);
    return true;
}

bool CDiagBibliotheque::SauveBibliothequeCommeDiagramme(std::u16string_view chemin, CXError& erreur) const {
    const auto diagramme = Cree<CDiagramme>();
    double y = 0;
    for (const auto& modele : m_contenu->Enfants()) {
        Ref<CDiagForme> clone = modele->pclCloneElement();
        // Through the kind's own operation, so that the ends of a link go with its box.
        const CRectF boite = clone->vGetRectangle();
        clone->SetRectangle({0, y, boite.largeur, boite.hauteur});
        diagramme->AjouteElementDiagramme(std::move(clone));
        y += kPasDesModeles;
    }
    return diagramme->bSauveDiagramme(chemin, erreur);
}

bool CDiagBibliotheque::bSauveBibliotheque(CFluxMemoire& flux) const {
    CArchiveDiagramme archive(flux, ESensArchive::Ecriture);
    {
        CBlocVersion bloc(archive, kVersionsBibliotheque);
        flux.EcritChaine(m_sNom);
        if (m_contenu->bSerialiseElement(archive)) bloc.bTermineBlocVersion();
    }
    return archive.bConclut(nullptr);
}

void CDiagBibliotheque::CopieDepuis(const CDiagBibliotheque& source) {
    // The name goes with the models, by exchange, which needs no memory: whatever a shortage leaves of the copy, the
    // library is the old one or the new one. Once the models are in, a copy goes on whatever fails.
    std::u16string nom = source.m_sNom;
    const std::vector<Ref<CDiagForme>> anciens = m_contenu->Enfants();
    try {
        m_contenu->CopieDepuis(*source.m_contenu);
    } catch (...) {
        if (m_contenu->Enfants() != anciens) m_sNom.swap(nom);
        throw;
    }
    m_sNom.swap(nom);
    SignaleModification();
}

void CDiagBibliotheque::vReinitialise(const STAppel&) {
    m_sNom.clear();
    m_contenu->VideEnfants();
    SignaleModification();
}

}  // namespace zo
