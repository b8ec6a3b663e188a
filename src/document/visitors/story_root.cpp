// document/visitors/story_root.cpp: the four kinds of root.
#include "document/visitors/story_root.h"

#include "ooxml/package/package.h"
#include "ooxml/wordml/sections/header_footer.h"

namespace zo {

// Finds the story behind a root and sends the begin and end events that suit its kind. A root
// resolves to its container first, and the walk of the blocks then runs between `nDebut` and
// `nFin`, which must test the same kinds to stay paired. A sub-document reaches its story through
// a handle, which is tested at each call because the story may be gone.
IConteneurHistoire* CNoeudRenvoiHistoire::pclGetHistoire() const {
    return m_cible ? m_cible->pclEn<IConteneurHistoire>() : nullptr;
}

CPartieOOXML* CNoeudRenvoiHistoire::pclGetPartie() const {
    return m_cible ? m_cible->pclGetPartieEnglobante() : nullptr;
}

IConteneurHistoire* CRacineHistoire::pclGetHistoire() const {
    if (auto* paquet = pclEn<CPaquetDocx>()) return paquet->piGetConteneurHistoire();
    if (auto* reference = pclEn<IReferenceEntetePied>()) return reference->pclGetHistoire();
    if (auto* renvoi = pclEn<CNoeudRenvoiHistoire>()) return renvoi->pclGetHistoire();
    // A default root holds a null container, so each test fails and this returns null.
    return pclEn<IConteneurHistoire>();
}

uint32_t CRacineHistoire::nGetLongueur() const {
    const IConteneurHistoire* histoire = pclGetHistoire();
    return histoire ? histoire->Blocs().nGetLongueur() : 0;
}

EVisite CRacineHistoire::nDebut(IVisiteurDocument& visiteur) const {
    if (auto* paquet = pclEn<CPaquetDocx>()) return visiteur.nDebutDocument(*paquet);
    if (auto* reference = pclEn<IReferenceEntetePied>()) return visiteur.nDebutEntetePied(*reference);
    if (auto* renvoi = pclEn<CNoeudRenvoiHistoire>()) return visiteur.nDebutSousDocument(*renvoi);
    // Bare blocks have no event to send, but `Entre` still lets their content be walked.
    return EVisite::Entre;
}

EVisite CRacineHistoire::nFin(IVisiteurDocument& visiteur) const {
    if (auto* paquet = pclEn<CPaquetDocx>()) return visiteur.nFinDocument(*paquet);
    if (auto* reference = pclEn<IReferenceEntetePied>()) return visiteur.nFinEntetePied(*reference);
    if (auto* renvoi = pclEn<CNoeudRenvoiHistoire>()) return visiteur.nFinSousDocument(*renvoi);
    return EVisite::Continue;
}

// A package without a story handles the visitor itself, while a header, a footer or an empty root
// sends nothing. A sub-document sends its begin event, then its content step answers `Arrete`.
EVisite CRacineHistoire::nVisiteSansHistoire(IVisiteurDocument& visiteur) const {
    if (auto* paquet = pclEn<CPaquetDocx>()) return paquet->nAccepteVisiteurDocument(&visiteur);
    if (!pclEn<CNoeudRenvoiHistoire>()) return EVisite::Continue;
    return nVisiteEncadree(
        nDebut(visiteur), [] { return EVisite::Arrete; }, [&] { return nFin(visiteur); });
}

}  // namespace zo
