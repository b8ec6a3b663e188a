// document/visitors/bookmarks.cpp: pairs the marks of bookmarks, and merges what each story holds.
#include "document/visitors/bookmarks.h"

#include <algorithm>

#include "abi/host_locale.h"
#include "module/components.h"
#include "module/xml_reading.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/namespaces.h"
#include "ooxml/tree/schema.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/locale_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using VisiteMarque = std::function<void(std::optional<int32_t> id, std::u16string_view nom)>;

/// Shows the bookmark marks of a part's XML, as `VisiteSignetsSauves` shows those of a tree.
class CLecteurMarques final : public IRappelsXML {
public:
    explicit CLecteurMarques(const VisiteMarque& visite) : m_visite(visite) {}

    // A mark is pending until something other than an attribute arrives, so an element that opens
    // right after it must first hand it over.
    void DebutElement(const STNomXML& nom) override {
        FinAttributs();
        // The namespace is taken from its URI, so the prefix that a file chose makes no
        // difference.
        const STNom lu(eEspaceNomsDepuisUri(nom.uri), nom.local);
        m_bDebut = lu == STNom("w:bookmarkStart");
        m_bDansMarque = m_bDebut || lu == STNom("w:bookmarkEnd");
    }
    void FinElement() override { FinAttributs(); }
    void DeclarationEspaceNoms(std::string_view, std::string_view) override {}
    void Attribut(const STNomXML& nom, std::string_view valeur) override {
        if (!m_bDansMarque) return;
        const STNom lu(eEspaceNomsDepuisUri(nom.uri), nom.local);
        if (bDesigneAttribut(STNom("w:id"), lu)) {
            const std::optional<int64_t> id = LitEntierSeul(valeur);
            // An id that is no number, or that does not fit in 32 bits, leaves the mark without
            // one, yet the mark is still shown: 2147483648 gives an empty id.
            m_id = id && std::in_range<int32_t>(*id) ? std::optional(static_cast<int32_t>(*id)) : std::nullopt;
        } else if (m_bDebut && bDesigneAttribut(STNom("w:name"), lu)) {
            m_nom = sDepuisUTF8(valeur);
        }
    }
    // A mark's attributes come before anything that follows it.
    void Caracteres(std::string_view) override { FinAttributs(); }
    void Erreur(std::string_view) override {}

private:
    // Hands over the pending mark, if there is one, then clears everything, so that the next event
    // does not show it twice and the next mark inherits neither id nor name. The name is a view of
    // `m_nom`, good only during the call.
    void FinAttributs() {
        if (m_bDansMarque) m_visite(m_id, m_nom);
        m_bDansMarque = m_bDebut = false;
        m_id.reset();
        m_nom.clear();
    }

    // Held by reference: the function must outlive the reader.
    const VisiteMarque& m_visite;
    bool m_bDansMarque = false;
    bool m_bDebut = false;
    std::optional<int32_t> m_id;
    std::u16string m_nom;
};

}  // namespace

std::u16string sCleDeSignet(std::u16string_view nom) {
    const bool bASCII = std::ranges::all_of(nom, [](char16_t c) { return c < 0x80; });
    if (bASCII) return sMinusculesASCII(nom);
    // Through the capitals first: a letter may have two small forms that are one capital (a final sigma and a sigma, a
    // dotless i and an i, a long s and an s), and the small letters of the ASCII ones are what the names above use.
    return sMappeTexte(kMappeMinuscules, sMappeTexte(kMappeMajuscules, nom));
}

// Keeps the bookmark unless its key is taken. The index is recorded before the push, while the
// size is still the slot that the bookmark will get. After "Intro", "INTRO" has the same key
// "intro" and is dropped.
bool CVisiteurSignets::bAjoute(STSignet signet) {
    if (!m_parNom.emplace(sCleDeSignet(signet.nom), m_signets.size()).second) return false;
    m_signets.push_back(std::move(signet));
    return true;
}

// Another story is walked by a visitor of its own, because ids pair marks within one story only
// and `m_parId` must not mix them. What it found is merged through `bAjoute`, so a name already
// listed keeps its first bookmark.
bool CVisiteurSignets::bVisiteHistoire(const CRacineHistoire& racine) {
    // A named search that has its bookmark needs no further story.
    if (m_nom && !m_signets.empty()) return true;
    CVisiteurSignets autre(racine, m_nom);
    autre.Execute();
    for (STSignet& signet : autre.m_signets) bAjoute(std::move(signet));
    return !m_nom || m_signets.empty();
}

// Lists the bookmark at its start mark with an empty range, which `vFinSignet` then completes. A
// start at 10 and an end at 25 with the same id give 10 to 25. A second start with an id already
// recorded is ignored.
EVisite CVisiteurSignets::vDebutSignet(ISignetTexte& signet) {
    const bool bVoulu = (!m_nom || signet.GetNom().Vue() == *m_nom) && !m_parId.contains(signet.id);
    if (bVoulu && bAjoute({signet.GetNom(), m_racine, STEtendue::De(nGetPosition(), 0)})) {
        // Recorded only for a bookmark that was listed, so the end of a refused duplicate finds
        // nothing and cannot alter the range of the one that was kept.
        m_parId[signet.id] = m_signets.size() - 1;
    }
    return EVisite::Continue;
}

EVisite CVisiteurSignets::vFinSignet(ISignetTexte& signet) {
    const auto trouve = m_parId.find(signet.id);
    // An end whose start was not listed, or has not been met yet, is passed over.
    if (trouve == m_parId.end()) return EVisite::Continue;
    m_signets[trouve->second].etendue.fin = nGetPosition();
    // A named search stops here rather than at the start mark, since the range is complete only
    // now.
    return m_nom ? EVisite::Arrete : EVisite::Continue;
}

std::optional<STSignet> ChercheSignet(const CRacineHistoire& racine, std::u16string_view nom, bool* pbExact) {
    CVisiteurSignets exact(racine, std::u16string(nom));
    exact.Execute();
    // Set before the second walk, so it is false both for a match in another case and for no
    // match.
    if (pbExact) *pbExact = exact.pclGetPremier() != nullptr;
    if (const STSignet* signet = exact.pclGetPremier()) return *signet;
    // A name is taken in any case: adding a bookmark of this name would be refused, and setting one would move this.
    CVisiteurSignets tous(racine);
    tous.Execute();
    const std::u16string cle = sCleDeSignet(nom);
    const auto trouve = std::ranges::find_if(
        tous.Signets(), [&](const STSignet& signet) { return sCleDeSignet(signet.nom.Vue()) == cle; });
    // The result is a copy, as the list goes away with the visitor.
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

void VisiteSignetsNotes(const CPaquetDocx& paquet, const VisiteMarque& visite) {
#define ZO_RELATION(nom) "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" nom
    constexpr std::string_view kRelations[] = {ZO_RELATION("comments"), ZO_RELATION("footnotes"),
                                               ZO_RELATION("endnotes")};
#undef ZO_RELATION
    const CPartieOOXML* document = paquet.pclGetPartieDocument();
    // A package without a document part, or a document without relations, shows nothing.
    const CPartieDocx_Relations* relations = document ? document->pclGetRelations() : nullptr;
    if (!relations) return;
    for (const CElementOPC_Relationship* relation : relations->Relations()) {
        const CPartieOOXML* partie = relation->pclGetCible();
        if (!partie ||
            std::ranges::none_of(kRelations, [&](std::string_view type) { return relation->bEstDeType(type); }))
            continue;
        CXError erreur;
        const auto gestionnaire = piComposant<IGestionnaireXML>(&erreur);
        // A new reader for each part, so that no pending mark passes from one part to the next.
        CLecteurMarques lecteur(visite);
        if (gestionnaire) bAnalyseXML(*gestionnaire, EnTexte(partie->GetContenuBrut().Vue()), lecteur);
    }
}

// Must run before `nGetIdLibre`, which only reads what this walk has gathered.
bool CVisiteurRechercheSignet::bExiste() {
    bParcourtTout(m_racine);
    return m_bTrouve;
}

// Unlike the search for one bookmark, this goes on after a match: the free id must lie above those
// of all the stories visited. The inner walk has to come before its `m_nIdLibre` is read.
bool CVisiteurRechercheSignet::bVisiteHistoire(const CRacineHistoire& racine) {
    CVisiteurRechercheSignet autre(racine, m_sNom);
    m_bTrouve |= autre.bExiste();
    m_nIdLibre = std::max(m_nIdLibre, autre.m_nIdLibre);
    return true;
}

EVisite CVisiteurRechercheSignet::vDebutSignet(ISignetTexte& signet) {
    m_bTrouve |= signet.GetNom().Vue() == m_sNom;
    // A start mark uses up an id just as an end mark does, so both are counted in one place.
    return vFinSignet(signet);
}

EVisite CVisiteurRechercheSignet::vFinSignet(ISignetTexte& signet) {
    // Negative ids do not count. The cast comes before the addition, so the highest signed id does
    // not overflow. Ids 3, -1 and 7 give 8.
    if (signet.id >= 0) m_nIdLibre = std::max(m_nIdLibre, static_cast<uint32_t>(signet.id) + 1);
    return EVisite::Continue;
}

}  // namespace zo
