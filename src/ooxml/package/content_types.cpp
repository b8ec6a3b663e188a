// ooxml/package/content_types.cpp: looking up and declaring content types.
#include "ooxml/package/content_types.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "ooxml/package/part_kinds.h"
#include "ooxml/package/part_paths.h"
#include "ooxml/tree/tables.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using EGenre = CElementCT_Entree::EGenre;

constexpr std::string_view kContenuQuelconque = "application/octet-stream";

constexpr STAttribut kAttributsEntree[] = {
    Attribut<&CElementCT_Entree::nom>("PartName").Si<&CElementCT_Entree::bEstOverride>(),
    Attribut<&CElementCT_Entree::nom>("Extension").Si<&CElementCT_Entree::bEstDefault>(),
    Attribut<&CElementCT_Entree::typeContenu>("ContentType"),
};

constexpr STEnfant kEnfantsTypes[] = {
    Liste<CElementCT_Entree, EGenre::Default>("ct:Default"),
    Liste<CElementCT_Entree, EGenre::Override>("ct:Override"),
};

/// The decoded name of the part that an Override names, as a reader that decodes its escapes finds it; the extension
/// of a Default.
std::u16string sCle(const CElementCT_Entree& entree) {
    // Blanks around the attribute are the producer's; one that the name holds is written escaped.
    const std::u16string_view nom = SansBlancs(entree.nom);
    if (entree.bEstDefault()) return u'.' + sMinusculesASCII(nom);
    return sCleDePartie(nom.find(u'%') == std::u16string::npos ? nom : sDecodeEchappements(nom));
}

/// The name of an Override spelled with escapes, taken as it stands; empty when decoding changes nothing.
std::u16string sCleTelleQuelle(const CElementCT_Entree& entree) {
    if (!entree.bEstOverride() || entree.nom.find(u'%') == std::u16string::npos) return {};
    std::u16string cle = sCleDePartie(SansBlancs(entree.nom));
    return cle == sCle(entree) ? std::u16string() : cle;
}

}  // namespace

const STSchema CElementCT_Entree::kSchema{.attributs = kAttributsEntree};
const STSchema CPartieDocx_ContentTypes::kSchema{.enfants = kEnfantsTypes};

void CPartieDocx_ContentTypes::vCreeContenuParDefaut() {
    AjouteDeclarationEspaceNoms(EEspaceNoms::Ct, true);
    AjouteEntree(EGenre::Default, u"rels", kContenuRelations);
    AjouteEntree(EGenre::Default, u"xml", "application/xml");
}

CElementCT_Entree* CPartieDocx_ContentTypes::pclChercheDefaut(std::u16string_view extension) const {
    return pclChercheDans(m_parNom, sCle, sMinusculesASCII(extension));
}

CElementCT_Entree* CPartieDocx_ContentTypes::pclChercheDans(const Index& index, CleEntree cleDe,
                                                            const std::u16string& cle) const {
    if (const auto trouvee = index.find(cle); trouvee != index.end()) return trouvee->second;
    for (size_t i = 0; m_bIndexIncomplet && i < nGetNombreEnfants(); ++i) {
        auto* entree = Enfant(i).pclEn<CElementCT_Entree>();
        if (entree && cleDe(*entree) == cle) return entree;
    }
    return nullptr;
}

CElementCT_Entree* CPartieDocx_ContentTypes::pclChercheOverride(std::u16string_view chemin,
                                                                const FnPartieExiste& bExiste) const {
    const std::u16string cle = sCleDePartie(chemin);
    if (CElementCT_Entree* entree = pclChercheDans(m_parNom, sCle, cle)) return entree;
    CElementCT_Entree* entree = pclChercheDans(m_parNomEcrit, sCleTelleQuelle, cle);
    return entree && bExiste && bExiste(sResoutCible(u"", sDecodeEchappements(entree->nom))) ? nullptr : entree;
}

std::string_view CPartieDocx_ContentTypes::sTypeContenuDe(std::u16string_view chemin,
                                                          const FnPartieExiste& bExiste) const {
    const CElementCT_Entree* entree = pclChercheOverride(chemin, bExiste);
    if (!entree) entree = pclChercheDefaut(sExtensionDePartie(chemin));
    return entree ? std::string_view(entree->typeContenu) : std::string_view();
}

bool CPartieDocx_ContentTypes::bDeclareUnDocument() const {
    return std::ranges::any_of(ListeEnfantsParType<CElementCT_Entree>(), [](const CElementCT_Entree* entree) {
        return pclGenreParTypeContenu(entree->typeContenu) == pclGenreParType(ETypeElement::PartieDocument);
    });
}

CElementCT_Entree& CPartieDocx_ContentTypes::AjouteEntree(EGenre genre, std::u16string_view nom,
                                                          std::string_view typeContenu) {
    auto entree = std::make_unique<CElementCT_Entree>(genre);
    entree->nom = nom;
    entree->typeContenu = typeContenu;
    return AjouteEnFin(std::move(entree));
}

void CPartieDocx_ContentTypes::AjouteOverrideTypeContenu(std::u16string_view chemin, std::string_view typeContenu) {
    RetireOverride(chemin);
    // A part name is a URI.
    AjouteEntree(EGenre::Override, sEchappePourURI(sNomDePartie(chemin)), typeContenu);
}

void CPartieDocx_ContentTypes::RetireOverride(std::u16string_view chemin) {
    const std::u16string cle = sCleDePartie(chemin);
    while (CElementCT_Entree* entree = pclChercheDans(m_parNom, sCle, cle))
        SupprimeElementTableau(nIndiceElementTableau(entree));
}

void CPartieDocx_ContentTypes::AjouteDefautImage(std::u16string_view extension) {
    const std::string_view mime = ImageExtensionToMime(extension);
    if (!mime.empty() && !pclChercheDefaut(extension))
        AjouteEntree(EGenre::Default, sMinusculesASCII(extension.substr(1)), mime).bPourImagesAjoutees = true;
}

bool CPartieDocx_ContentTypes::bSerialisePour(const std::vector<STPartieEcrite>& parties, CXBuffer& octets,
                                              CXError& erreur) const {
    std::unordered_set<std::u16string> ecrites;
    for (const STPartieEcrite& partie : parties) ecrites.insert(sCleDePartie(partie.chemin));
    // The extensions whose Default gives a part its type, which no Override of its own does.
    std::unordered_set<std::u16string> extensions;

    // Each part keeps the Override that it is found by, when it gives the part its type. One found only as its name
    // stands, but whose decoded name is that of another part written, would give a reader that decodes it the other
    // part: this one is then given an Override of its own.
    std::unordered_set<const CElementCT_Entree*> gardees;
    std::vector<std::pair<const STPartieEcrite*, std::string_view>> sansOverride;
    const FnPartieExiste bEcrite = [&](std::u16string_view chemin) { return ecrites.contains(sCleDePartie(chemin)); };
    for (const STPartieEcrite& partie : parties) {
        const CElementCT_Entree* entree = pclChercheOverride(partie.chemin);
        const bool bAutrePartie = entree && !pclChercheOverride(partie.chemin, bEcrite);
        if (entree && !bAutrePartie && (partie.typeContenu.empty() || entree->typeContenu == partie.typeContenu)) {
            gardees.insert(entree);
            continue;
        }
        const CElementCT_Entree* defaut = pclChercheDefaut(sExtensionDePartie(partie.chemin));
        const std::string_view declare = defaut ? std::string_view(defaut->typeContenu) : std::string_view();
        if (bAutrePartie || (partie.typeContenu.empty() ? declare.empty() : declare != partie.typeContenu)) {
            const std::string_view type = !partie.typeContenu.empty() ? partie.typeContenu
                                          : !declare.empty()          ? declare
                                                                      : kContenuQuelconque;
            sansOverride.emplace_back(&partie, type);
        } else if (defaut) {
            extensions.insert(sCle(*defaut));
        }
    }

    CPartieDocx_ContentTypes ajustes(*this);
    for (const ElementPossede& enfant : Enfants()) {
        const auto* entree = enfant->pclEn<CElementCT_Entree>();
        if (entree && entree->bPourImagesAjoutees && !extensions.contains(sCle(*entree))) continue;
        if (!entree || !entree->bEstOverride() || gardees.contains(entree))
            ajustes.AjouteEnFin(enfant->pclClone(&ajustes));
    }
    for (const auto& [partie, type] : sansOverride) ajustes.AjouteOverrideTypeContenu(partie->chemin, type);
    return ajustes.bSerialisePartie(octets, erreur);
}

void CPartieDocx_ContentTypes::Indexe(Index& index, std::u16string cle, CElementCT_Entree& entree) {
    if (cle.empty()) return;
    const auto [place, bNouvelle] = index.emplace(std::move(cle), &entree);
    if (bNouvelle) return;
    m_bDoublons = true;
    // An entry put back ahead of one of the same key, as an undo does, comes first again.
    if (nIndiceElementTableau(&entree) < nIndiceElementTableau(place->second)) place->second = &entree;
}

void CPartieDocx_ContentTypes::Desindexe(Index& index, const std::u16string& cle, const CElementCT_Entree& entree,
                                         CleEntree cleDe) {
    const auto trouvee = index.find(cle);
    if (trouvee == index.end() || trouvee->second != &entree) return;
    index.erase(trouvee);
    if (!m_bDoublons) return;
    // Another entry of the key, which the index left out, takes its place.
    for (size_t i = 0; i < nGetNombreEnfants(); ++i) {
        auto* autre = Enfant(i).pclEn<CElementCT_Entree>();
        if (autre && cleDe(*autre) == cle) {
            index.emplace(cle, autre);
            return;
        }
    }
}

void CPartieDocx_ContentTypes::vEnfantAttache(CElementOOXML& enfant) {
    auto* entree = enfant.pclEn<CElementCT_Entree>();
    if (!entree) return;
    // Left out of the index, it is still found, and no second entry is made for the same part.
    try {
        Indexe(m_parNom, sCle(*entree), *entree);
        Indexe(m_parNomEcrit, sCleTelleQuelle(*entree), *entree);
    } catch (const std::bad_alloc&) {
        m_bIndexIncomplet = true;
    }
}

void CPartieDocx_ContentTypes::vEnfantDetache(CElementOOXML& enfant) {
    const auto* entree = enfant.pclEn<CElementCT_Entree>();
    if (!entree) return;
    // The entry is out of the list: without memory for its key, it is sought among the values, and another entry of
    // its key is then sought in the list.
    try {
        Desindexe(m_parNom, sCle(*entree), *entree, sCle);
        Desindexe(m_parNomEcrit, sCleTelleQuelle(*entree), *entree, sCleTelleQuelle);
    } catch (const std::bad_alloc&) {
        for (Index* index : {&m_parNom, &m_parNomEcrit})
            std::erase_if(*index, [&](const auto& indexee) { return indexee.second == entree; });
        if (m_bDoublons) m_bIndexIncomplet = true;
    }
}

}  // namespace zo
