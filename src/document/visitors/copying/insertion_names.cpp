// document/visitors/copying/insertion_names.cpp: collects the names on both sides, and adjusts the copies.
#include "document/visitors/copying/insertion_names.h"

#include <algorithm>
#include <charconv>

#include "document/visitors/all_stories.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// What a drawing's name is known by: the same whatever the case of its letters, accented ones too, as a bookmark's.
std::string sCleNomDessin(std::string_view nom) {
    const bool bASCII = std::ranges::all_of(nom, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return bASCII ? sMinusculesASCII(nom) : sVersUTF8(sCleDeSignet(sDepuisUTF8(nom)));
}

}  // namespace

class CRegistreNomsInsertion::CCollecteurNomsDestination final : public CVisiteurHistoires {
public:
    explicit CCollecteurNomsDestination(CRegistreNomsInsertion& registre) : m_registre(registre) {}

    using CVisiteurHistoires::bParcourtTout;

private:
    bool bVisiteHistoire(const CRacineHistoire& racine) override {
        return CCollecteurNomsDestination(m_registre).bParcourtTout(racine);
    }
    EVisite vDebutSignet(ISignetTexte& signet) override {
        NoteSignet(signet);
        return EVisite::Continue;
    }
    // A file may hold an end whose start is missing: a pasted bookmark of that id would end there too.
    EVisite vFinSignet(ISignetTexte& signet) override {
        NoteSignet(signet);
        return EVisite::Continue;
    }
    EVisite vImage(IObjetDessin& objet) override {
        if (bDansLaCopie(*objet.pclGetElement())) return EVisite::Continue;
        NoteDessin(objet);
        // The walk meets the branch that the document shows; the others are saved with it, and so are the drawings
        // and bookmarks that their text boxes hold: those of each alternate content whose shown branch holds it.
        for (CElementMc_AlternateContent* alternatives = pclAlternativesDe(*objet.pclGetElement()); alternatives;
             alternatives = pclAlternativesDe(*alternatives)) {
            PourChaqueDessin(*alternatives, [&](IObjetDessin& autre) { NoteDessin(autre); });
            VisiteMarquesSignet(*alternatives, [&](ISignetTexte& marque) {
                NoteSignet(marque);
                return EVisite::Continue;
            });
        }
        return EVisite::Entre;
    }
    bool bDansLaCopie(const CElementOOXML& element) const {
        const CElementOOXML* niveau = &element;
        while (niveau && niveau != m_registre.m_pCopieEnPlace) niveau = niveau->pclGetParent();
        return niveau != nullptr;
    }
    void NoteDessin(const IObjetDessin& objet) {
        m_registre.m_idsDessins.insert(sMinusculesASCII(objet.sGetIdentifiant()));
        if (!objet.sGetNom().empty()) m_registre.m_nomsDessins.insert(sCleNomDessin(objet.sGetNom()));
    }
    /// The name of a start, and the id of either mark.
    void NoteSignet(ISignetTexte& signet) {
        if (signet.pclEnDebutSignet()) m_registre.m_nomsDestination.emplace(sCleDeSignet(signet.GetNom().Vue()));
        m_registre.m_idsDestination.insert(signet.id);
    }

    CRegistreNomsInsertion& m_registre;
};

class CRegistreNomsInsertion::CCollecteurSignetsSource final : public IVisiteurDocument {
public:
    explicit CCollecteurSignetsSource(const CRegistreNomsInsertion& registre) : m_registre(registre) {}

    /// The ids of the bookmarks that are inserted whole, with their names by `sCleDeSignet`.
    std::map<int32_t, std::u16string> gardes;
    std::set<int32_t> tetesChaines;
    std::set<std::string, std::less<>> idsVML;  ///< Of the source's VML shapes.

    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override {
        // Those of every branch, which text boxes of VML may name, those of the shapes of a group too.
        PourChaqueIdVML(paragraphe, [&](std::string_view id) { idsVML.emplace(id); });
        return nEntreDansBloc();
    }
    EVisite nFinParagraphe(IParagrapheDocument&) override { return nSortDuBloc(); }
    EVisite nDebutTableau(ITableauDocument&) override { return nEntreDansBloc(); }
    EVisite nFinTableau(ITableauDocument&) override { return nSortDuBloc(); }
    EVisite nDebutSignet(ISignetTexte& signet) override {
        // A start that stands between blocks is not inserted.
        if (m_nBlocsOuverts == 0) return EVisite::Continue;
        std::u16string cle = sCleDeSignet(signet.GetNom().Vue());
        if (!m_registre.m_nomsDestination.contains(cle)) m_commences.emplace(signet.id, std::move(cle));
        return EVisite::Continue;
    }
    EVisite nFinSignet(ISignetTexte& signet) override {
        if (const auto commence = m_commences.find(signet.id); commence != m_commences.end()) gardes.insert(*commence);
        return EVisite::Continue;
    }
    EVisite nForme(IFormeTexte& forme) override {
        for (const int32_t tete : CChainesZonesTexte::TetesDe(*forme.pclGetElement())) tetesChaines.insert(tete);
        // The walk of a VML shape does not enter its text box, whatever the answer: each kind is walked here, and
        // the answer keeps a DrawingML shape from walking its own a second time.
        return forme.VisiteContenuTexte(*this) == EVisite::Arrete ? EVisite::Arrete : EVisite::Continue;
    }

private:
    EVisite nEntreDansBloc() {
        ++m_nBlocsOuverts;
        return EVisite::Entre;
    }
    EVisite nSortDuBloc() {
        --m_nBlocsOuverts;
        return EVisite::Continue;
    }

    const CRegistreNomsInsertion& m_registre;
    std::map<int32_t, std::u16string> m_commences;
    size_t m_nBlocsOuverts = 0;
};

void CRegistreNomsInsertion::Remplit(const CRacineHistoire& destination, const SourceContenu& source) {
    CCollecteurNomsDestination(*this).bParcourtTout(destination);
    CCollecteurSignetsSource signets(*this);
    source(signets);
    m_tetesChaines = std::move(signets.tetesChaines);
    m_idsVMLSource = std::move(signets.idsVML);
    m_pHistoire = destination.pclGetHistoire();
    m_pPaquet = destination.pclGetPaquet();
    // Most pastes bring no bookmark, and need none of the marks that the walk does not meet.
    if (!signets.gardes.empty()) {
        NoteMarquesSauvees();
        std::erase_if(signets.gardes, [this](const auto& garde) { return m_nomsDestination.contains(garde.second); });
    }

    // A new id is free in the document and among the pasted ids that are kept as they are: one that only the
    // document left free could be that of another pasted bookmark, and two bookmarks would then share it.
    int32_t candidat = 0;
    for (const auto& [id, nom] : signets.gardes) {
        while (m_idsDestination.contains(candidat) || signets.gardes.contains(candidat)) ++candidat;
        m_nouveauxIds[id] = m_idsDestination.contains(id) ? candidat++ : id;
    }
}

void CRegistreNomsInsertion::NoteMarquesSauvees() {
    if (std::exchange(m_bMarquesSauveesLues, true)) return;
    const auto note = [this](std::optional<int32_t> id, std::u16string_view nom) {
        if (!nom.empty()) m_nomsDestination.emplace(sCleDeSignet(nom));
        if (id) m_idsDestination.insert(*id);
    };
    if (m_pHistoire) VisiteSignetsSauves(m_pHistoire->Blocs(), note, m_pCopieEnPlace);
    if (m_pPaquet) {
        VisiteSignetsEntetesPieds(*m_pPaquet, note, m_pCopieEnPlace);
        VisiteSignetsNotes(*m_pPaquet, note);
    }
}

int32_t CRegistreNomsInsertion::IdConserve(int32_t id) {
    if (const auto donne = m_idsConserves.find(id); donne != m_idsConserves.end()) return donne->second;
    NoteMarquesSauvees();
    // Taken: by the document, by a pasted bookmark, or by another mark kept as XML.
    std::set<int32_t> pris = m_idsDestination;
    for (const auto& [ancien, nouveau] : m_nouveauxIds) pris.insert(nouveau);
    for (const auto& [ancien, nouveau] : m_idsConserves) pris.insert(nouveau);
    int32_t libre = id;
    for (int32_t candidat = 0; pris.contains(libre); ++candidat) libre = candidat;
    return m_idsConserves.emplace(id, libre).first->second;
}

std::optional<int32_t> CRegistreNomsInsertion::NouvelIdSignet(int32_t id) const {
    const auto trouve = m_nouveauxIds.find(id);
    return trouve == m_nouveauxIds.end() ? std::nullopt : std::optional(trouve->second);
}

void CRegistreNomsInsertion::RenouvelleSiPris(IObjetDessin& objet) {
    // A new id may be one that an earlier copy has kept. Some objects have none, or cannot change theirs.
    const std::string lu(objet.sGetIdentifiant());
    // A text box of an earlier block that continues in this shape already names the id that it takes.
    auto* forme = objet.bEstFormeVML() ? dynamic_cast<CFormeVML*>(objet.pclGetElement()) : nullptr;
    if (const auto prevu = forme ? m_idsVMLPrevus.find(lu) : m_idsVMLPrevus.end(); prevu != m_idsVMLPrevus.end()) {
        forme->PrendIdentifiant(m_idsVML.at(lu));
        m_idsDessins.insert(sMinusculesASCII(forme->id));
        m_idsVMLPrevus.erase(prevu);
        return;
    }
    // The shapes that the document keeps as XML, such as those of a group, are saved with their ids too; a walk of the
    // stories does not meet them. Only a VML shape's id can be theirs.
    if (objet.bEstFormeVML() && !lu.empty() && m_pPaquet && !std::exchange(m_bIdsVMLConservesLus, true))
        m_idsDessins.merge(IdsVMLHors(*m_pPaquet, m_pCopieEnPlace));
    for (std::string id = sMinusculesASCII(lu); !m_idsDessins.insert(id).second;) {
        objet.RenouvelleIdentifiant();
        const std::string ancien = std::exchange(id, sMinusculesASCII(objet.sGetIdentifiant()));
        if (id == ancien) break;
    }
    if (objet.bEstFormeVML() && !lu.empty() && objet.sGetIdentifiant() != lu)
        m_idsVML.insert_or_assign(lu, std::string(objet.sGetIdentifiant()));
}

void CRegistreNomsInsertion::RenommeSiPris(IObjetDessin& objet) {
    if (objet.sGetNom().empty()) return;
    const std::string cle = sCleNomDessin(objet.sGetNom());
    if (const auto donne = m_nomsDonnes.find(cle); donne != m_nomsDonnes.end()) {
        if (sCleNomDessin(donne->second) != cle) objet.Renomme(donne->second);
        return;
    }
    const bool bPris = m_nomsDessins.contains(cle);
    std::string nom = bPris ? NomLibre(objet.sGetNom()) : std::string(objet.sGetNom());
    m_nomsDessins.insert(sCleNomDessin(nom));
    m_nomsDonnes.emplace(cle, nom);
    if (bPris) objet.Renomme(std::move(nom));
}

std::optional<std::string> CRegistreNomsInsertion::SuiteVML(const CElementOOXML& copie, std::string_view suivante) {
    if (const auto donne = m_idsVML.find(suivante); donne != m_idsVML.end()) return donne->second;
    // The copy of a box whose next shape is not inserted continues nowhere: that shape keeps its chain.
    if (!m_idsVMLSource.contains(suivante)) return std::string();
    // One of a later block takes a new id when the document has its own: this one, chosen now.
    CPaquetDocx* paquet = copie.pclGetPaquet();
    if (!paquet || !m_idsDessins.contains(sMinusculesASCII(suivante))) return std::nullopt;
    std::string nouveau = CFormeVML::sNouvelIdentifiant(*paquet, m_idsDessins);
    m_idsVMLPrevus.emplace(suivante);
    return m_idsVML.emplace(std::string(suivante), std::move(nouveau)).first->second;
}

std::string CRegistreNomsInsertion::NomLibre(std::string_view nom) {
    // "Picture 3" has the stem "Picture"; a name that does not end in a number after a space is its own stem, as if
    // it were the first of its kind.
    const auto bChiffre = [](char c) { return c >= '0' && c <= '9'; };
    const size_t espace = nom.rfind(' ');
    const bool bNumerote = espace != std::string_view::npos && espace > 0 && espace + 1 < nom.size() &&
                           std::ranges::all_of(nom.substr(espace + 1), bChiffre);
    const std::string tige(bNumerote ? nom.substr(0, espace) : nom);
    const std::string prefixe = sCleNomDessin(tige) + ' ';
    const auto [numero, bNouveau] = m_numerosDonnes.try_emplace(prefixe, 1);
    if (bNouveau) {
        // The names that begin alike stand together in the set.
        for (auto pris = m_nomsDessins.lower_bound(prefixe); pris != m_nomsDessins.end() && pris->starts_with(prefixe);
             ++pris) {
            const std::string_view suite = std::string_view(*pris).substr(prefixe.size());
            uint64_t valeur = 0;
            const auto [fin, erreur] = std::from_chars(suite.data(), suite.data() + suite.size(), valeur);
            if (erreur == std::errc() && fin == suite.data() + suite.size())
                numero->second = std::max(numero->second, valeur);
        }
    }
    std::string libre;
    do {
        libre = tige + ' ' + std::to_string(++numero->second);
    } while (m_nomsDessins.contains(sCleNomDessin(libre)));
    return libre;
}

void CRegistreNomsInsertion::AjusteEnPlace(CElementOOXML& copie) {
    CPaquetDocx* paquet = copie.pclGetPaquet();
    if (!paquet) return;
    // Its original names the same comments and notes as it does: unlike a paste, it keeps none of them. Its ranges of
    // permission stand beside their originals.
    CRenvoisNotes().Ajuste(copie);
    CIdsPermissions().Ajuste(copie);
    // Most copies hold no bookmark: they cost no walk of the document. One whose marks an element of no class keeps as
    // XML has them renumbered all the same, or they would pair with those of the original.
    const auto nArreteAuSignet = [](ISignetTexte&) { return EVisite::Arrete; };
    const auto bAMarques = [&copie, &nArreteAuSignet] {
        if (VisiteMarquesSignet(copie, nArreteAuSignet) == EVisite::Arrete) return true;
        bool bConservees = false;
        VisiteIdsSignetsSauves(copie, [&bConservees](int32_t) { bConservees = true; });
        return bConservees;
    };
    if (!bAMarques()) return;
    CRegistreNomsInsertion registre;
    registre.m_pCopieEnPlace = &copie;
    registre.Remplit(*paquet, [&](IVisiteurDocument& visiteur) { return copie.vnVisiteModele2(visiteur); });
    registre.Ajuste(copie);
}

void CRegistreNomsInsertion::Ajuste(CElementOOXML& copie) {
    // A branch of an alternate content that the document does not show is saved too, with its own drawings.
    // A copy that stands in its document already was placed there by its caller under the name that it was given.
    PourChaqueDessin(copie, [this](IObjetDessin& objet) {
        RenouvelleSiPris(objet);
        if (!m_pCopieEnPlace) RenommeSiPris(objet);
    });
    if (!m_pCopieEnPlace) {
        // The VML shapes of later blocks give way to those that this one keeps as XML, and a text box continues in
        // one of those as in a shape of the model, and the other way round.
        m_idsCopies.idsVML = &m_idsVML;
        m_idsCopies.prevus = &m_idsVMLPrevus;
        m_idsCopies.suite = [&](std::string_view suivante) { return SuiteVML(copie, suivante); };
        m_idsDessins.merge(RenouvelleIdentifiantsGroupesVML(copie, &m_idsCopies));
        m_idsCopies.suite = nullptr;
        RenouvelleIdentifiantsObjetsOLE(copie, &m_idsCopies);
    }
    OublieIdentifiantsExternes(copie);
    SuitIdentifiantsVML(copie, [&](std::string_view suivante) { return SuiteVML(copie, suivante); });
    // A follower may stand in a later block than the box that begins its chain. A copy that stands in its document
    // already has had its chains renumbered with its drawings' ids, its comments and notes taken out and its ranges of
    // permission renewed.
    if (!m_pCopieEnPlace) {
        m_chaines.Renumerote(copie, m_tetesChaines, nullptr);
        m_renvois.Ajuste(copie);
        m_permissions.Ajuste(copie);
    }
    // A text box in a branch of an alternate content has its twin in the other, which is saved too: the marks of
    // both are renumbered alike, and both lose those that are not inserted.
    std::vector<ISignetTexte*> aRetirer;
    VisiteMarquesSignet(copie, [&](ISignetTexte& signet) {
        if (const auto id = NouvelIdSignet(signet.id)) {
            signet.id = *id;
        } else {
            aRetirer.push_back(&signet);
        }
        return EVisite::Continue;
    });
    for (ISignetTexte* signet : aRetirer) pclSupprimeNoeud(*signet);
    RenumeroteMarquesConservees(copie, [this](int32_t id) { return IdConserve(id); });
}

}  // namespace zo
