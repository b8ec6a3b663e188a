// ooxml/wordml/styles/styles_part.cpp: adding and removing styles, and keeping their index.
#include "ooxml/wordml/styles/styles_part.h"

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

// Keeps the document's style sheet: adds, copies, detaches and deletes styles, and fills in the
// defaults. The methods that add or remove a style only consult the index and change the child
// list; the hooks for a child attached, detached or modified are what file, drop or refile it. A
// hook cannot refuse a child, so a taken identifier has to be caught before insertion. The same
// hooks discard the lengths kept for the document's stories when a change may affect numbering.
constexpr STEnfant kEnfantsStyles[] = {
    Emplacement<&CPartieDocx_styles::docDefaults>("w:docDefaults"),
    Conserve("w:latentStyles"),
    Liste<CElementW_style>("w:style"),
};

}  // namespace

const STSchema CPartieDocx_styles::kSchema{.enfants = kEnfantsStyles};

CPartieDocx_styles* pclStylesDe(const CElementOOXML& element) {
    return pclPartieEnVigueur<CPartieDocx_styles>(element);
}

CElementW_rPr* CPartieDocx_styles::pclGetRPrDefaut() const {
    return docDefaults && docDefaults->rPrDefault ? docDefaults->rPrDefault->rPr.get() : nullptr;
}

CElementW_pPr* CPartieDocx_styles::pclGetPPrDefaut() const {
    return docDefaults && docDefaults->pPrDefault ? docDefaults->pPrDefault->pPr.get() : nullptr;
}

bool CPartieDocx_styles::bAjouteStyle(std::unique_ptr<CElementW_style> style, size_t indice) {
    // Of styles without an identifier too, the part takes only one.
    if (m_index.pclParIdentifiant(style->identifiant)) return false;
    InsereElementTableau(indice, std::move(style));
    return true;
}

CElementW_style* CPartieDocx_styles::piAjouteCopieStyle(IStyleDocument& source) {
    // An empty name names no style.
    const std::string_view nom = source.pszGetNomStyle();
    if (m_index.pclParIdentifiant(source.pszGetIdentifiant()) || (!nom.empty() && pclChercheStyleParNom(nom))) {
        return nullptr;
    }
    if (const CElementOOXML* element = source.pclGetElement()) {
        return &AjouteEnFin(Transtype<CElementW_style>(element->pclClone(this)));
    }
    auto copie = pclCree<CElementW_style>();
    CopieStyle(*copie, source);
    return &AjouteEnFin(std::move(copie));
}

std::unique_ptr<CElementW_style> CPartieDocx_styles::piRetireStyle(std::u16string_view identifiant, size_t* indice) {
    CElementW_style* style = piChercheStyle(identifiant);
    if (!style) return nullptr;
    // Read before the detach, while the style still has a place in the list: a style at 3 gives 3,
    // and `bAjouteStyle` with 3 puts it back there. When no style is found, `indice` is left
    // untouched.
    if (indice) *indice = nIndiceElementTableau(style);
    return Transtype<CElementW_style>(style->pclDetache());
}

bool CPartieDocx_styles::bSupprimeStyle(std::string_view identifiant, bool bAvecBases) {
    CElementW_style* style = pclChercheStyle(identifiant);
    if (!style) return false;
    while (style) {
        // `retire` keeps the style alive to the end of the pass, because `base` may view its text.
        // Each pass takes one style out before looking up the next, so a loop of bases ends: with
        // A based on B and B on A, A goes, then B, then the search for A finds nothing.
        const auto retire = Transtype<CElementW_style>(style->pclDetache());
        const std::string_view base = retire->pszGetBaseSur();
        style = bAvecBases && !base.empty() ? pclChercheStyle(base) : nullptr;
    }
    return true;
}

void CPartieDocx_styles::vCreeContenuParDefaut() {
    DeclareEspacesNomsUsuels(*this);
    Assure(docDefaults).vCreeContenuParDefaut();

    // Filled in before it is added, so that the attach hook files it with its identifier, name and
    // default flag already set.
    auto normal = pclCree<CElementW_style>();
    normal->bParDefaut = true;
    normal->nom = normal->identifiant = "Normal";
    normal->formatRapide = true;
    bAjouteStyle(std::move(normal));
}

void CPartieDocx_styles::vApresLecture() {
    if (!docDefaults) Assure(docDefaults).vApresLecture();
}

void CPartieDocx_styles::vAjouteEnfant(ElementPossede enfant) {
    if (!bPrendSecondeSerie(docDefaults, *enfant)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CPartieDocx_styles::vEnfantAttache(CElementOOXML& enfant) {
    if (auto* style = enfant.pclEn<CElementW_style>()) {
        m_index.Ajoute(*style);
        SignaleSiNumerote(*style);
    }
}

void CPartieDocx_styles::vEnfantDetache(CElementOOXML& enfant) {
    if (const auto* style = enfant.pclEn<CElementW_style>()) {
        m_index.Retire(*style);
        SignaleSiNumerote(*style);
    }
}

void CPartieDocx_styles::vEnfantModifie(CElementOOXML& enfant) {
    if (auto* style = enfant.pclEn<CElementW_style>()) m_index.Actualise(*style);
    // Runs for a change to any child, the defaults included, with no test for numbering as there
    // is on attaching or detaching.
    OublieLongueursDesHistoires(*this);
}

void CPartieDocx_styles::OublieStyleNonClasse(const CElementW_style& style) {
    m_index.Retire(style);
    OublieLongueursDesHistoires(*this);
}

/// The coming or going of any other style leaves every label where it is.
void CPartieDocx_styles::SignaleSiNumerote(const CElementW_style& style) const {
    // A style without numbering of its own may inherit it, so the search goes on from its base.
    const CElementW_style* base = pclChercheStyle(style.pszGetBaseSur());
    const auto numerote = [](const CElementW_style& ancetre) { return ancetre.pclGetNumerotation(); };
    if (style.bParDefaut || numerote(style) || (base && base->pclChercheDansHeritage(numerote))) {
        OublieLongueursDesHistoires(*this);
    }
}

}  // namespace zo
