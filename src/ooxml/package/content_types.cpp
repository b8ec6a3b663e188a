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

std::u16string sCle(const CElementCT_Entree& entree) {
    return entree.bEstOverride() ? sCleDePartie(entree.nom) : u'.' + sMinusculesASCII(SansBlancs(entree.nom));
}

/// A part name is a URI: an Override spelled with escapes also names the part of the decoded path, as a relationship's
/// target does. Empty when decoding changes nothing.
std::u16string sCleDecodee(const CElementCT_Entree& entree) {
    if (!entree.bEstOverride() || entree.nom.find(u'%') == std::u16string::npos) return {};
    std::u16string cle = sCleDePartie(sDecodeEchappements(entree.nom));
    return cle == sCleDePartie(entree.nom) ? std::u16string() : cle;
}

bool bACle(const CElementCT_Entree& entree, const std::u16string& cle) {
    return sCle(entree) == cle || sCleDecodee(entree) == cle;
}

}  // namespace

const STSchema CElementCT_Entree::kSchema{.attributs = kAttributsEntree};
const STSchema CPartieDocx_ContentTypes::kSchema{.enfants = kEnfantsTypes};

void CPartieDocx_ContentTypes::vCreeContenuParDefaut() {
    AjouteDeclarationEspaceNoms(EEspaceNoms::Ct, true);
    AjouteEntree(EGenre::Default, u"rels", kContenuRelations);
    AjouteEntree(EGenre::Default, u"xml", "application/xml");
}

CElementCT_Entree* CPartieDocx_ContentTypes::pclCherche(const std::u16string& cle) const {
    if (const auto trouvee = m_entrees.find(cle); trouvee != m_entrees.end()) return trouvee->second;
    for (size_t i = 0; m_bIndexIncomplet && i < nGetNombreEnfants(); ++i) {
        auto* entree = Enfant(i).pclEn<CElementCT_Entree>();
        if (entree && bACle(*entree, cle)) return entree;
    }
    return nullptr;
}

CElementCT_Entree* CPartieDocx_ContentTypes::pclChercheOverride(std::u16string_view chemin) const {
    return pclCherche(sCleDePartie(chemin));
}

std::string_view CPartieDocx_ContentTypes::sTypeContenuDe(std::u16string_view chemin) const {
    const CElementCT_Entree* entree = pclChercheOverride(chemin);
    if (!entree) entree = pclCherche(sMinusculesASCII(sExtensionDePartie(chemin)));
    return entree ? std::string_view(entree->typeContenu) : std::string_view();
}

bool CPartieDocx_ContentTypes::bDeclareUnDocument() const {
    return std::ranges::any_of(ListeEnfantsParType<CElementCT_Entree>(), [](const CElementCT_Entree* entree) {
        return pclGenreParTypeContenu(entree->typeContenu) == pclGenreParType(ETypeElement::PartieDocument);
    });
}

void CPartieDocx_ContentTypes::AjouteEntree(EGenre genre, std::u16string_view nom, std::string_view typeContenu) {
    auto entree = std::make_unique<CElementCT_Entree>(genre);
    entree->nom = nom;
    entree->typeContenu = typeContenu;
    AjouteEnFin(std::move(entree));
}

void CPartieDocx_ContentTypes::AjouteOverrideTypeContenu(std::u16string_view chemin, std::string_view typeContenu) {
    RetireOverride(chemin);
    // A part name is a URI.
    AjouteEntree(EGenre::Override, sEchappePourURI(sNomDePartie(chemin)), typeContenu);
}

void CPartieDocx_ContentTypes::RetireOverride(std::u16string_view chemin) {
    SupprimeElementTableau(nIndiceElementTableau(pclChercheOverride(chemin)));
}

void CPartieDocx_ContentTypes::AjouteDefautImage(std::u16string_view extension) {
    const std::string_view mime = ImageExtensionToMime(extension);
    const std::u16string cle = sMinusculesASCII(extension);
    if (!mime.empty() && !pclCherche(cle)) AjouteEntree(EGenre::Default, cle.substr(1), mime);
}

bool CPartieDocx_ContentTypes::bSerialisePour(const std::vector<STPartieEcrite>& parties, CXBuffer& octets,
                                              CXError& erreur) const {
    std::unordered_set<std::u16string> ecrites;
    for (const STPartieEcrite& partie : parties) ecrites.insert(sCleDePartie(partie.chemin));

    CPartieDocx_ContentTypes ajustes(*this);
    for (const ElementPossede& enfant : Enfants()) {
        const auto* entree = enfant->pclEn<CElementCT_Entree>();
        if (entree && entree->bEstOverride() && ecrites.erase(sCle(*entree)) == 0 &&
            ecrites.erase(sCleDecodee(*entree)) == 0)
            continue;
        ajustes.AjouteEnFin(enfant->pclClone(&ajustes));
    }
    for (const auto& [chemin, typeContenu] : parties) {
        const std::string_view declare = ajustes.sTypeContenuDe(chemin);
        if (typeContenu.empty() ? declare.empty() : declare != typeContenu) {
            ajustes.AjouteOverrideTypeContenu(chemin, typeContenu.empty() ? kContenuQuelconque : typeContenu);
        }
    }
    return ajustes.bSerialisePartie(octets, erreur);
}

void CPartieDocx_ContentTypes::vEnfantAttache(CElementOOXML& enfant) {
    auto* entree = enfant.pclEn<CElementCT_Entree>();
    if (!entree) return;
    // Left out of the index, it is still found, and no second entry is made for the same part.
    try {
        m_entrees.emplace(sCle(*entree), entree);
        if (std::u16string decodee = sCleDecodee(*entree); !decodee.empty())
            m_entrees.emplace(std::move(decodee), entree);
    } catch (const std::bad_alloc&) {
        m_bIndexIncomplet = true;
    }
}

void CPartieDocx_ContentTypes::vEnfantDetache(CElementOOXML& enfant) {
    const auto* entree = enfant.pclEn<CElementCT_Entree>();
    if (!entree) return;
    // The entry is on its way out of the list: without memory for its key, it is sought among the values.
    try {
        for (const std::u16string& cle : {sCle(*entree), sCleDecodee(*entree)}) {
            if (const auto trouvee = m_entrees.find(cle); trouvee != m_entrees.end() && trouvee->second == entree)
                m_entrees.erase(trouvee);
        }
    } catch (const std::bad_alloc&) {
        std::erase_if(m_entrees, [&](const auto& indexee) { return indexee.second == entree; });
    }
}

}  // namespace zo
