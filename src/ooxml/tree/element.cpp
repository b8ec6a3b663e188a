// ooxml/tree/element.cpp: what every element does, driven by the tables of its class.
#include "ooxml/tree/element.h"

#include <vector>

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/container.h"
#include "ooxml/tree/part.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/tree/writer.h"

namespace zo {

// Carries out the common life of an element: finding its place, gaining and losing children, being
// copied, measured, read, written and walked. A child sits either in a field that the schema table
// describes or in the list of a container, so most operations deal with both. Changes to fields go
// through `pclPlace`, which settles ownership before it signals the change. The signal climbs the
// attached ancestors and clears their remembered lengths, which `nGetLongueur` works out again on
// demand. A parent may be known before it owns the element, so `m_bAttache`, not `m_pParent`,
// tells whether it does.
const STSchema CElementOOXML::kSchema{};

CElementOOXML* CElementOOXML::pclChercheAncetreParType(ETypeElement type) const {
    auto* element = const_cast<CElementOOXML*>(this);
    while (element && element->m_eType != type) element = element->m_pParent;
    return element;
}

CConteneurOOXML* CElementOOXML::pclGetCorpsEnglobant() const {
    CElementOOXML* corps = pclChercheAncetreParType(ETypeElement::W_body);
    return corps ? corps->pclEn<CConteneurOOXML>() : nullptr;
}

CPartieOOXML* CElementOOXML::pclGetPartieEnglobante() const {
    auto* element = const_cast<CElementOOXML*>(this);
    while (element && !element->bEstPartie()) element = element->m_pParent;
    // The loop stops at a part or at null, and null stays null through the cast. This relies on
    // each type that `bEstTypePartie` accepts being a `CPartieOOXML`.
    return static_cast<CPartieOOXML*>(element);
}

CPaquetDocx* CElementOOXML::pclGetPaquet() const {
    const CPartieOOXML* partie = pclGetPartieEnglobante();
    return partie ? partie->pclGetPaquet() : nullptr;
}

std::span<const ElementPossede> CElementOOXML::Enfants() const {
    const auto* conteneur = pclEn<CConteneurOOXML>();
    return conteneur ? conteneur->Enfants() : std::span<const ElementPossede>();
}

void CElementOOXML::Attache(CElementOOXML& parent) {
    m_pParent = &parent;
    m_bAttache = true;
}

void CElementOOXML::Detache() {
    m_pParent = nullptr;
    m_bAttache = false;
}

// The order of the tests decides where the child goes: an alternate content that is kept whole
// must be caught before the test that would unfold it. A child that no branch takes, such as one
// without a field in a leaf, is destroyed on return.
void CElementOOXML::vAjouteEnfant(ElementPossede enfant) {
    const ETypeElement type = enfant->m_eType;
    if (type == ETypeElement::Valeur) return;  // It has already filled its field.

    const STSchema& schema = vSchema();
    auto* alternatives = enfant->pclEn<CElementMc_AlternateContent>();
    if (alternatives && m_bConteneur && schema.bBranchesDonnentChamps() && alternatives->bDonneValeurs(*this)) {
        pclEn<CConteneurOOXML>()->AjouteEnFin(std::move(enfant));
    } else if (alternatives && (!m_bConteneur || schema.bDeplieAlternatives || schema.bBranchesDonnentChamps())) {
        // The wrapper is only lent here: `enfant` still owns it and destroys it on return.
        DepileAlternateContent(*this, *alternatives);
    } else if (CEmplacement* emplacement = schema.pclChercheEmplacement(*this, *enfant)) {
        // If the field is already filled, the new child replaces the old one, which is destroyed
        // because the answer is ignored.
        pclPlace(*emplacement, std::move(enfant));
    } else if (m_bConteneur && !(type == ETypeElement::Inconnu && schema.bRejetteInconnus)) {
        pclEn<CConteneurOOXML>()->AjouteEnFin(std::move(enfant));
    }
}

ElementPossede CElementOOXML::pclPlace(CEmplacement& emplacement, ElementPossede enfant) {
    if (enfant) enfant->Attache(*this);
    ElementPossede ancien = std::exchange(emplacement.m_pEnfant, std::move(enfant));
    if (ancien) ancien->Detache();
    // Both signals come after the exchange, so that whoever they reach finds the field in its new
    // state.
    CConteneurOOXML::SignaleBlocs(*this);
    SignaleModification();
    return ancien;
}

ElementPossede CElementOOXML::pclDetache() {
    if (!m_bAttache) return nullptr;
    CEmplacement* sien = nullptr;
    m_pParent->vSchema().PourChaqueEmplacement(*m_pParent, [&](const STEnfant&, CEmplacement& emplacement) {
        if (emplacement.pclGetElement() == this) sien = &emplacement;
    });
    // `pclPlace` with null empties the field and hands back its former owner pointer, which is
    // this element.
    if (sien) return m_pParent->pclPlace(*sien, nullptr);
    // An attached element that no field holds must be in the list, so the parent is a container
    // and needs no null test.
    auto* conteneur = m_pParent->pclEn<CConteneurOOXML>();
    return conteneur->RetireElementTableau(conteneur->nIndiceElementTableau(this));
}

ElementPossede CElementOOXML::pclClone(CElementOOXML* parent, IObservateurClone* observateur) const {
    if (observateur && !observateur->bAvantCloneElement(parent, *this)) return nullptr;
    ElementPossede copie = vCopie();
    // The copy constructor leaves the parent null. It is set before the children are copied, so
    // that they can reach the part and package through it.
    copie->SetParent(parent);
    copie->CloneEnfants(*this, observateur);
    if (observateur) observateur->ApresCloneElement(parent, *this, *copie);
    return copie;
}

void CElementOOXML::CloneEnfants(const CElementOOXML& source, IObservateurClone* observateur) {
    vSchema().PourChaqueEmplacement(source, [&](const STEnfant& ligne, const CEmplacement& emplacement) {
        // When the observer refuses the child, the clone is null and the field simply stays empty.
        if (emplacement) pclPlace(ligne.Emplacement(*this), emplacement.pclGetElement()->pclClone(this, observateur));
    });
    for (const ElementPossede& enfant : source.Enfants()) {
        // Copies are sorted again by `vAjouteEnfant`, as after a reading. It dereferences its
        // argument, hence the test for a refused child.
        if (ElementPossede copie = enfant->pclClone(this, observateur)) vAjouteEnfant(std::move(copie));
    }
    vApresCopie(source);
}

uint32_t CElementOOXML::nGetLongueur() const {
    const auto* conteneur = pclEn<CConteneurOOXML>();
    if (!conteneur) return vnCalculeLongueur();
    uint32_t longueur = conteneur->m_nLongueur.load(std::memory_order_relaxed);
    if (longueur == CConteneurOOXML::kLongueurInconnue) {
        longueur = vnCalculeLongueur();
        // Readers that find the length unknown at the same time each compute and store the same
        // number. No other data is published with it, so relaxed order is enough.
        conteneur->m_nLongueur.store(longueur, std::memory_order_relaxed);
    }
    return longueur;
}

uint32_t CElementOOXML::vnCalculeLongueur() const {
    uint32_t longueur = 0;
    // Children of 3, 1 and 4 positions give 8. Children held in fields are not counted here; a
    // class for which they matter must override this.
    for (const ElementPossede& enfant : Enfants()) longueur += enfant->nGetLongueur();
    return longueur;
}

void CElementOOXML::SignaleModification() {
    if (auto* conteneur = pclEn<CConteneurOOXML>()) conteneur->OublieLongueur();
    // Stops at the first element that is not attached, even if it knows a parent. Each container
    // on the way is told of its own direct child: for a run in a paragraph in a body, the
    // paragraph receives the run and the body receives the paragraph.
    for (CElementOOXML* element = this; element->m_bAttache; element = element->m_pParent) {
        if (auto* parent = element->m_pParent->pclEn<CConteneurOOXML>()) {
            parent->OublieLongueur();
            parent->vEnfantModifie(*element);
        }
    }
}

void CElementOOXML::OublieLongueurs() {
    struct CVisiteurOubli final : IVisiteurDOM {
        EVisite nVisite(CElementOOXML& element) override {
            // The full signal, rather than `OublieLongueur` alone, also clears the containers
            // above the starting element and calls `vEnfantModifie` on them.
            if (element.m_bConteneur) element.SignaleModification();
            return EVisite::Entre;
        }
        // A branch that the document does not show remembers its lengths too.
        bool bVisiteToutesBranches() const override { return true; }
    } visiteur;
    vnAccepteVisiteur(visiteur);
}

void CElementOOXML::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    const STSchema& schema = vSchema();
    // `bLitAttribut` must be tested first, because it is what fills the field. Only an attribute
    // that it does not take can be kept, and only by a container whose schema allows it.
    if (bLitAttribut(schema.attributs.lignes, this, nom, valeur) || !m_bConteneur || schema.bRejetteAttributsInconnus)
        return;
    pclEn<CConteneurOOXML>()->AttributsConserves().AjouteAttributInconnu(nom, valeur);
}

ElementPossede CElementOOXML::pclCreeEnfant(const STNomLu& nom) {
    ElementPossede enfant = vSchema().pclCreeEnfant(*this, nom);
    if (!enfant) enfant = pclCreeEnfantParDefaut(nom);
    // The default maker must answer an element, since it is dereferenced untested. The parent is
    // only named here; ownership comes with `vAjouteEnfant`.
    enfant->SetParent(this);
    return enfant;
}

void CElementOOXML::vEcrit(CContexteEcritureXML& contexte) const {
    EcritAttributs(contexte);
    EcritEnfants(contexte);
}

void CElementOOXML::EcritAttributs(CContexteEcritureXML& contexte) const {
    EcritTableAttributs(vSchema().attributs.lignes, this, contexte);
    if (m_bConteneur) contexte.EcritAttributsInconnus(pclEn<CConteneurOOXML>()->AttributsConserves());
}

void CElementOOXML::EcritEnfants(CContexteEcritureXML& contexte) const {
    vSchema().EcritEnfants(*this, contexte);
}

EVisite CElementOOXML::nVisiteListe(IVisiteurDOM& visiteur) const {
    if (!visiteur.bCopieEnfants()) {
        for (const ElementPossede& enfant : Enfants()) {
            if (enfant->vnAccepteVisiteur(visiteur) == EVisite::Arrete) return EVisite::Arrete;
        }
        return EVisite::Entre;
    }
    // Handles let the visitor change the list during the walk: a child destroyed meanwhile reads
    // as null and is skipped, and one added meanwhile is not visited.
    std::vector<Poignee<CElementOOXML>> enfants;
    for (const ElementPossede& enfant : Enfants()) enfants.emplace_back(enfant.get());
    for (const auto& enfant : enfants) {
        if (enfant && enfant->vnAccepteVisiteur(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    }
    return EVisite::Entre;
}

EVisite CElementOOXML::vnAccepteVisiteur(IVisiteurDOM& visiteur) {
    if (const EVisite reponse = visiteur.nVisite(*this); reponse != EVisite::Entre) return reponse;
    bool bArret = nVisiteListe(visiteur) == EVisite::Arrete;
    // The iteration over the fields is not broken off, so `bArret` turns the remaining rows into
    // no-ops.
    vSchema().PourChaqueEmplacement(*this, [&](const STEnfant&, const CEmplacement& emplacement) {
        if (emplacement && !bArret)
            bArret = emplacement.pclGetElement()->vnAccepteVisiteur(visiteur) == EVisite::Arrete;
    });
    if (bArret) return EVisite::Arrete;
    return bEstPartie() ? EVisite::Continue : EVisite::Entre;
}

EVisite CElementOOXML::vnVisiteEnfantsModele1(IVisiteurGraphique& visiteur) const {
    for (const ElementPossede& enfant : Enfants()) {
        if (enfant->vnVisiteModele1(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    }
    return EVisite::Continue;
}

EVisite CElementOOXML::vnVisiteEnfantsModele2(IVisiteurDocument& visiteur) const {
    // Null for a leaf, which the loop tests before it asks for the count. The count is read again
    // at each turn, so children appended during the walk are visited too.
    const auto* conteneur = pclEn<CConteneurOOXML>();
    // By index, because a visitor may insert elements as it goes.
    for (size_t i = 0; conteneur && i < conteneur->nGetNombreEnfants(); ++i) {
        if (conteneur->Enfant(i).vnVisiteModele2(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    }
    return EVisite::Continue;
}

}  // namespace zo
