// ooxml/package/package.cpp: a new document, the parts added on demand, copies and walks.
#include "ooxml/package/package.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <vector>

#include "ooxml/package/content_types.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/document_visitor.h"
#include "ooxml/wordml/body/story.h"
#include "runtime/errors/error.h"

namespace zo {

CPaquetDocx::CPaquetDocx() = default;

CPaquetDocx::~CPaquetDocx() {
    InvalidePoignees();
    m_parties.Vide();
}

std::shared_ptr<STVerrousDocument> CPaquetDocx::pclGetVerrousDocument() const {
    const std::scoped_lock garde(m_gardeVerrousDocument);
    return m_verrousDocument;
}

void CPaquetDocx::SetVerrousDocument(std::shared_ptr<STVerrousDocument> verrous) {
    const std::scoped_lock garde(m_gardeVerrousDocument);
    // The former ones, should they be the last reference, are let go outside the guard.
    std::swap(m_verrousDocument, verrous);
}

void CPaquetDocx::Reinitialise() {
    m_parties.Vide();
    m_typesContenu = nullptr;
    m_identifiantsDessin.Vide();
    OublieMotDePasse();
    Ferme();
}

void CPaquetDocx::CreeTypesContenu() {
    m_typesContenu = Cree<CPartieDocx_ContentTypes>();
    m_parties.Inscrit(*m_typesContenu, kCheminTypesContenu);
}

bool CPaquetDocx::bNouveau(CXError&) {
    using enum ETypeElement;
    Reinitialise();
    VideSiException([&] {
        CreeTypesContenu();
        m_typesContenu->vCreeContenuParDefaut();
        for (const ETypeElement type : {PartieDocument, PartieStyles, PartieTheme, PartieCore, PartieSettings}) {
            AjoutePartie(type);
        }
    });
    return true;
}

bool CPaquetDocx::bEstStrict() const {
    return bADocument() && pclGetPartieDocument()->bEstStricte();
}

CPartieOOXML* CPaquetDocx::pclAssurePartie(ETypeElement type) {
    if (!pclGetPartie(type) && bADocument() && !bPlacePrise(type)) AjoutePartie(type);
    return pclGetPartie(type);
}

bool CPaquetDocx::bPlacePrise(ETypeElement type) const {
    const STGenrePartie& genre = *pclGenreParType(type);
    const CPartieOOXML* source = genre.source == ESourcePartie::Paquet ? m_typesContenu.get() : pclGetPartieDocument();
    const CPartieDocx_Relations* relations = source ? source->pclGetRelations() : nullptr;
    return genre.bUnique && relations &&
           std::ranges::any_of(relations->Relations(), [&](const CElementOPC_Relationship* relation) {
               return relation->bEstDeType(genre.typeRelation);
           });
}

CElementOPC_Relationship& CPaquetDocx::AjoutePartie(ETypeElement type) {
    const Ref<CPartieOOXML> partie = pclGenreParType(type)->cree();
    CElementOPC_Relationship& relation = RattachePartie(*partie);
    // A part that cannot be filled does not stay half made. The Override that it leaves names no part, and a save
    // writes none such.
    try {
        partie->vCreeContenuParDefaut();
    } catch (...) {
        relation.pclDetache();
        throw;
    }
    return relation;
}

CElementOPC_Relationship& CPaquetDocx::RattachePartie(CPartieOOXML& partie) {
    const STGenrePartie& genre = *pclGenreParType(partie.nGetTypeElement());
    CPartieOOXML& source = genre.source == ESourcePartie::Paquet ? *m_typesContenu : *pclGetPartieDocument();
    CElementOPC_Relationship& relation = source.AjouteRelation(partie, genre.typeRelation);
    // A part whose type cannot be declared is not related either.
    try {
        if (!genre.typeContenu.empty()) {
            partie.SetTypeContenu(genre.typeContenu);
            m_typesContenu->AjouteOverrideTypeContenu(partie.sGetChemin(), genre.typeContenu);
        }
    } catch (...) {
        relation.pclDetache();
        throw;
    }
    return relation;
}

Ref<CPartieOOXML> CPaquetDocx::pclRemplaceTheme(CPartieOOXML& theme) {
    Ref<CPartieOOXML> ancien(pclGetPartie(ETypeElement::PartieTheme));
    if (!bADocument() || ancien == &theme) return nullptr;
    // A theme kept as bytes is not swapped: a second beside it would make the package invalid.
    if (!ancien && bPlacePrise(ETypeElement::PartieTheme)) return nullptr;
    // A theme that leads to a part of another package, as a former one does to a picture that its package relates
    // too, is that package's: both would hold the part.
    const std::vector<CPartieOOXML*> menees = PartiesAtteignables(theme);
    if (std::ranges::any_of(menees, [this](const CPartieOOXML* partie) {
            return partie->pclGetPaquet() && partie->pclGetPaquet() != this;
        }))
        return nullptr;
    // The new one is attached before the former goes, so that running out of memory leaves the document a theme.
    const std::vector<CElementOPC_Relationship*> relations = pclGetPartieDocument()->AssureRelations().Relations();
    const std::vector<CPartieOOXML*> adoptees = AdopteSeules(menees);
    try {
        RattachePartie(theme);
    } catch (...) {
        // The new one's relationship took the former's role with it as it went.
        if (ancien) Parties().Note(*ancien);
        for (CPartieOOXML* adoptee : adoptees) m_parties.Oublie(*adoptee);
        throw;
    }
    for (CElementOPC_Relationship* relation : relations) {
        if (ancien && ancien == relation->pclGetCible()) relation->pclDetache();
    }
    ResoutCouleursTheme();
    return ancien;
}

std::vector<CPartieOOXML*> CPaquetDocx::AdopteSeules(const std::vector<CPartieOOXML*>& parties) {
    std::vector<CPartieOOXML*> adoptees;
    std::unordered_set<const CPartieOOXML*> renommees;
    try {
        for (CPartieOOXML* partie : parties) {
            if (partie->pclGetPaquet()) continue;
            adoptees.push_back(partie);
            const std::u16string chemin = partie->sGetChemin();
            m_parties.Inscrit(*partie, chemin);
            if (partie->sGetChemin() != chemin) renommees.insert(partie);
        }
        // A relationship that leads to a part renamed here names its new path.
        for (CPartieOOXML* partie : parties) {
            if (!partie->pclGetRelations()) continue;
            CPartieDocx_Relations& liste = partie->AssureRelations();
            for (CElementOPC_Relationship* relation : liste.Relations()) {
                if (renommees.contains(relation->pclGetCible())) liste.SetCible(*relation, *relation->pclGetCible());
            }
        }
    } catch (...) {
        for (CPartieOOXML* adoptee : adoptees) {
            if (adoptee->pclGetPaquet() == this) m_parties.Oublie(*adoptee);
        }
        throw;
    }
    return adoptees;
}

void CPaquetDocx::OublieAvec(CPartieOOXML& partie) noexcept {
    try {
        const std::vector<CPartieOOXML*> menees = PartiesAtteignables(partie);
        const std::vector<CPartieOOXML*> gardees =
            m_typesContenu ? PartiesAtteignables(*m_typesContenu) : std::vector<CPartieOOXML*>();
        const std::unordered_set<const CPartieOOXML*> atteintes(gardees.begin(), gardees.end());
        // What the package still reaches stays its own, the part itself too when another relationship leads to it.
        for (CPartieOOXML* menee : menees) {
            if (menee->pclGetPaquet() == this && !atteintes.contains(menee)) m_parties.Oublie(*menee);
        }
    } catch (const std::bad_alloc&) {
        // Without memory to follow its relationships, the former theme alone leaves.
        m_parties.Oublie(partie);
    }
}

void CPaquetDocx::ResoutCouleursTheme() {
    struct CVisiteurChargement final : IVisiteurDOM {
        EVisite nVisite(CElementOOXML& element) override {
            element.vApresChargement();
            return EVisite::Entre;
        }
        // A branch that the document does not show is written with its colours too, and may be shown elsewhere.
        bool bVisiteToutesBranches() const override { return true; }
    } visiteur;
    // Headers, footers, notes and list levels show theme colours too, as the styles and the body do.
    m_parties.PourChaque([&](CPartieOOXML& partie) { partie.vnAccepteVisiteur(visiteur); });
}

Ref<IPaquetDocx> CPaquetDocx::pclClone(CXError& erreur, IObservateurClone* observateur) const {
    if (observateur && !observateur->bAvantClonePaquet(*this)) return nullptr;
    const auto copie = Cree<CPaquetDocx>();
    // Saved without a password of its own, the copy would write in the clear what the password guards.
    copie->m_sMotDePasse = m_sMotDePasse;
    copie->m_identifiantsDessin.CopieDepuis(m_identifiantsDessin);
    if (m_typesContenu) {
        copie->m_typesContenu = RefVers<CPartieDocx_ContentTypes>(m_typesContenu->pclClonePartie(*copie, observateur));
    }
    if (observateur) observateur->ApresClonePaquet(*this, *copie);
    return erreur.bEnErreur() ? nullptr : copie;
}

EVisite CPaquetDocx::nAccepteVisiteurDocument(IVisiteurDocument* visiteur) {
    if (!visiteur) return EVisite::Arrete;
    const auto nVisiteCorps = [&] {
        const IConteneurHistoire* corps = piGetConteneurHistoire();
        return corps ? corps->nVisiteBlocs(*visiteur, 0) : EVisite::Continue;
    };
    return nVisiteEncadree(visiteur->nDebutDocument(*this), nVisiteCorps,
                           [&] { return visiteur->nFinDocument(*this); });
}

EVisite CPaquetDocx::nAccepteVisiteurDOM(IVisiteurDOM& visiteur) {
    for (const ETypeElement type : {ETypeElement::PartieStyles, ETypeElement::PartieDocument}) {
        CPartieOOXML* partie = pclGetPartie(type);
        if (partie && partie->vnAccepteVisiteur(visiteur) == EVisite::Arrete) return EVisite::Arrete;
    }
    return EVisite::Continue;
}

}  // namespace zo
