// document/visitors/bookmarks.cpp: pairs the marks of bookmarks, and merges what each story holds.
#include "document/visitors/bookmarks.h"

#include <algorithm>

#include "abi/host_locale.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/text_utils.h"

namespace zo {

std::u16string sCleDeSignet(std::u16string_view nom) {
    const bool bASCII = std::ranges::all_of(nom, [](char16_t c) { return c < 0x80; });
    if (bASCII) return sMinusculesASCII(nom);
    // Through the capitals first: a letter may have two small forms that are one capital (a final sigma and a sigma, a
    // dotless i and an i, a long s and an s), and the small letters of the ASCII ones are what the names above use.
    return sMappeTexte(kMappeMinuscules, sMappeTexte(kMappeMajuscules, nom));
}

bool CVisiteurSignets::bAjoute(STSignet signet) {
    if (!m_parNom.emplace(sCleDeSignet(signet.nom), m_signets.size()).second) return false;
    m_signets.push_back(std::move(signet));
    return true;
}

bool CVisiteurSignets::bVisiteHistoire(const CRacineHistoire& racine) {
    if (m_nom && !m_signets.empty()) return true;
    CVisiteurSignets autre(racine, m_nom);
    autre.Execute();
    for (STSignet& signet : autre.m_signets) bAjoute(std::move(signet));
    return !m_nom || m_signets.empty();
}

EVisite CVisiteurSignets::vDebutSignet(ISignetTexte& signet) {
    const bool bVoulu = (!m_nom || signet.GetNom().Vue() == *m_nom) && !m_parId.contains(signet.id);
    if (bVoulu && bAjoute({signet.GetNom(), m_racine, STEtendue::De(nGetPosition(), 0)})) {
        m_parId[signet.id] = m_signets.size() - 1;
    }
    return EVisite::Continue;
}

EVisite CVisiteurSignets::vFinSignet(ISignetTexte& signet) {
    const auto trouve = m_parId.find(signet.id);
    if (trouve == m_parId.end()) return EVisite::Continue;
    m_signets[trouve->second].etendue.fin = nGetPosition();
    return m_nom ? EVisite::Arrete : EVisite::Continue;
}

std::optional<STSignet> ChercheSignet(const CRacineHistoire& racine, std::u16string_view nom, bool* pbExact) {
    CVisiteurSignets exact(racine, std::u16string(nom));
    exact.Execute();
    if (pbExact) *pbExact = exact.pclGetPremier() != nullptr;
    if (const STSignet* signet = exact.pclGetPremier()) return *signet;
    // A name is taken in any case: adding a bookmark of this name would be refused, and setting one would move this.
    CVisiteurSignets tous(racine);
    tous.Execute();
    const std::u16string cle = sCleDeSignet(nom);
    const auto trouve = std::ranges::find_if(
        tous.Signets(), [&](const STSignet& signet) { return sCleDeSignet(signet.nom.Vue()) == cle; });
    return trouve == tous.Signets().end() ? std::nullopt : std::optional(*trouve);
}

void VisiteSignetsEntetesPieds(const CPaquetDocx& paquet,
                               const std::function<void(std::optional<int32_t> id, std::u16string_view nom)>& visite,
                               const CElementOOXML* sauf) {
    const CPartieOOXML* document = paquet.pclGetPartieDocument();
    if (!document) return;
    for (CPartieOOXML* partie : PartiesAtteignables(*document)) {
        const ETypeElement type = partie->nGetTypeElement();
        if (type == ETypeElement::PartieHeader || type == ETypeElement::PartieFooter)
            VisiteSignetsSauves(*partie, visite, sauf);
    }
}

bool CVisiteurRechercheSignet::bExiste() {
    bParcourtTout(m_racine);
    return m_bTrouve;
}

bool CVisiteurRechercheSignet::bVisiteHistoire(const CRacineHistoire& racine) {
    CVisiteurRechercheSignet autre(racine, m_sNom);
    m_bTrouve |= autre.bExiste();
    m_nIdLibre = std::max(m_nIdLibre, autre.m_nIdLibre);
    return true;
}

EVisite CVisiteurRechercheSignet::vDebutSignet(ISignetTexte& signet) {
    m_bTrouve |= signet.GetNom().Vue() == m_sNom;
    return vFinSignet(signet);
}

EVisite CVisiteurRechercheSignet::vFinSignet(ISignetTexte& signet) {
    if (signet.id >= 0) m_nIdLibre = std::max(m_nIdLibre, static_cast<uint32_t>(signet.id) + 1);
    return EVisite::Continue;
}

}  // namespace zo
