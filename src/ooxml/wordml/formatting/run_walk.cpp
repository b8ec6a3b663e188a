// ooxml/wordml/formatting/run_walk.cpp: the order in which the sources of character properties are asked.
#include "ooxml/wordml/formatting/run_walk.h"

#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

using Type = ETypeElement;

constexpr std::string_view kNomStyleLien = "Hyperlink";

/// Whether the walk goes on to the parent of an element that is no source itself. An element of no known type, such
/// as a smart tag or custom XML around runs, formats nothing: stopping there would show its runs in the fallback font
/// and size rather than in their paragraph's.
bool bEstTraverse(Type type) {
    using enum ETypeElement;
    static constexpr Type kTraverses[] = {
        W_hyperlink,         W_fldSimple, W_sdt,         W_sdtContent, W_txbxContent, W_pPr,    W_rPr,  W_drawing,
        Wp_anchor,           A_graphic,   A_graphicData, Wpc_wpc,      Wpg_wgp,       Wps_txbx, W_pict, V_textbox,
        Mc_AlternateContent, Mc_Choice,   Mc_Fallback,   Inconnu};
    return (type >= W_t && type <= W_moveFrom) || std::ranges::find(kTraverses, type) != std::end(kTraverses);
}

/// The child of a type, whether it has a field or is in the list.
const CElementOOXML* pclEnfantDeType(const CElementOOXML* parent, Type type) {
    if (!parent) return nullptr;
    const auto* conteneur = parent->pclEn<CConteneurOOXML>();
    const CElementOOXML* trouve = conteneur ? conteneur->pclChercheEnfantParType(type) : nullptr;
    parent->vSchema().PourChaqueEmplacement(*parent, [&](const STEnfant&, const CEmplacement& emplacement) {
        if (emplacement && emplacement.pclGetElement()->nGetTypeElement() == type) trouve = emplacement.pclGetElement();
    });
    return trouve;
}

/// The stories whose runs take the document's defaults when nothing nearer defines a property.
bool bDansHistoireAvecDefauts(const CElementOOXML& element) {
    return element.pclChercheAncetre<CElementW_body>() || pclGetPartieEntete(element) ||
           pclGetPartiePiedDePage(element);
}

const IFormatCaractere* piReferencePolice(const CElementOOXML& forme) {
    const CElementOOXML* reference = pclEnfantDeType(pclEnfantDeType(&forme, Type::Wps_style), Type::A_fontRef);
    return reference ? reference->pclEn<IFormatCaractere>() : nullptr;
}

/// A simple field shows its result in the format of its first run, also where a link or a wrapper holds that run.
const CElementOOXML& PointDeDepart(const CElementOOXML& element) {
    if (element.nGetTypeElement() != Type::W_fldSimple) return element;
    const CElementOOXML* run = element.pclEn<CElementW_fldSimple>()->pclPremierRunDuResultat();
    return run ? *run : element;
}

/// Offers the sources of an element, nearest first, to a visitor that answers true to stop. So does every step.
template <class Visiteur>
class CParcoursRun {
public:
    /// `libelle`, when not null, is the list level of the label that `depart`, a paragraph, puts before its text.
    CParcoursRun(const CElementOOXML& depart, EPortee portee, const CElementW_lvl* libelle, Visiteur visiteur)
        : m_depart(PointDeDepart(depart)), m_portee(portee), m_pLibelle(libelle), m_visiteur(visiteur) {}

    /// `depuis`, when given, is where the walk starts instead of at the departure itself, an ancestor of it.
    void Parcourt(const CElementOOXML* depuis = nullptr) {
        if (m_portee == EPortee::Directe) {
            bOffre(pclGetProprietesRunDirectes(m_depart));
            return;
        }
        if (m_pLibelle && bOffre(m_pLibelle->rPr.get())) return;
        const CElementOOXML* element = depuis ? depuis : &m_depart;
        while (element && !bEtape(*element)) element = element->pclGetParent();
    }

private:
    bool bEtape(const CElementOOXML& element) {
        switch (element.nGetTypeElement()) {
            case Type::W_r: return bRun(element.pclEn<CElementW_r>()->proprietes.get());
            case Type::W_p: return bParagraphe(element.pclEn<CElementW_p>()->proprietes.get());
            case Type::W_numPr: {
                const CElementW_lvl* niveau = element.pclEn<CElementW_numPr>()->pclGetNiveauNumerotation();
                return niveau && bOffre(niveau->rPr.get());
            }
            case Type::W_tc: m_drapeaux |= element.pclEn<CElementW_tc>()->place.drapeaux; return false;
            case Type::W_tr: m_drapeaux |= element.pclEn<CElementW_tr>()->place.drapeaux; return false;
            default: break;
        }
        if (bEstTraverse(element.nGetTypeElement())) return false;
        bDerniereEtape(element);
        return true;
    }

    /// What lies above these elements has no say.
    bool bDerniereEtape(const CElementOOXML& element) {
        switch (element.nGetTypeElement()) {
            case Type::W_style: return bStyle(element.pclEn<CElementW_style>());
            case Type::W_lvl: return bOffre(element.pclEn<CElementW_lvl>()->rPr.get());
            case Type::W_tbl: {
                const CElementW_tblPr* proprietes = element.pclEn<CElementW_tbl>()->proprietes.get();
                return (proprietes && proprietes->style && bStyle(pclStyle(*proprietes->style))) || bDefauts();
            }
            case Type::Wps_wsp:
                return bOffre(piReferencePolice(element)) || (bDansHistoireAvecDefauts(element) && bDefauts());
            // A VML text box takes the document's defaults wherever it stands, in a header or a footer as in the body:
            // stopping there would show its text in the fallback font and size, unlike the same box in DrawingML. A
            // rectangle is such a shape too: going on would give its text the format of the run that holds it.
            case Type::V_shape:
            case Type::V_rect:
            case Type::W_body:
            case Type::PartieHeader:
            case Type::PartieFooter: return bDefauts();
            default: return false;
        }
    }

    bool bRun(CElementW_rPr* proprietes) {
        if (bOffre(proprietes)) return true;
        const CElementW_style* style =
            proprietes && proprietes->bPresent(EBitRun::Style) ? pclStyle(proprietes->idStyle) : nullptr;
        const bool bIgnore =
            style && m_portee == EPortee::SansStyleLien && !style->bPersonnalise && style->nom == kNomStyleLien;
        return !bIgnore && bStyle(style);
    }

    /// A paragraph that names a style takes nothing from its table, nor from the default style.
    bool bParagraphe(const CElementW_pPr* proprietes) {
        if (!proprietes) return false;
        const bool bAvecMarque = m_depart.nGetTypeElement() == Type::W_p || m_depart.nGetTypeElement() == Type::W_numPr;
        if (bAvecMarque && bOffre(proprietes->marque.get())) return true;
        if (proprietes->idStyle.empty()) return false;
        if (!bStyle(pclStyle(proprietes->idStyle)) && pclStyles()) bOffre(pclStyles()->pclGetRPrDefaut());
        return true;
    }

    bool bStyle(const CElementW_style* premier) {
        return premier && premier->pclChercheDansHeritage([this](const CElementW_style& style) {
            return (style.type == ETypeStyle::Tableau && bPartiesConditionnelles(style)) || bOffre(style.rPr.get());
        });
    }

    bool bPartiesConditionnelles(const CElementW_style& style) {
        uint32_t curseur = 0;
        while (const CElementW_tblStylePr* partie = style.pclConditionnelSuivant(m_drapeaux, curseur)) {
            if (bOffre(partie->rPr.get())) return true;
        }
        return false;
    }

    bool bDefauts() {
        const CPartieDocx_styles* styles = pclStyles();
        return styles &&
               (bStyle(styles->pclGetStyleParDefaut(ETypeStyle::Paragraphe)) || bOffre(styles->pclGetRPrDefaut()));
    }

    bool bOffre(auto* source) { return source && m_visiteur(*source); }

    const CPartieDocx_styles* pclStyles() {
        if (!m_pStyles) m_pStyles = pclStylesDe(m_depart);
        return m_pStyles;
    }
    const CElementW_style* pclStyle(std::string_view id) {
        return pclStyles() ? pclStyles()->pclChercheStyle(id) : nullptr;
    }

    const CElementOOXML& m_depart;
    const EPortee m_portee;
    const CElementW_lvl* const m_pLibelle;
    Visiteur m_visiteur;
    const CPartieDocx_styles* m_pStyles = nullptr;
    uint8_t m_drapeaux = 0;  ///< Of the cell and the row that the walk has come through.
};

}  // namespace

const IFormatCaractere* pclChercheFormatEffectif(const CElementOOXML& depart, EProprieteCaractere propriete,
                                                 EPortee portee, const CElementW_lvl* libelle) {
    const IFormatCaractere* trouve = nullptr;
    CParcoursRun(depart, portee, libelle, [&](const auto& source) {
        if (source.bEstDefini(propriete)) trouve = &source;
        return trouve != nullptr;
    }).Parcourt();
    return trouve;
}

namespace {

SourcesCaractere SourcesDepuis(const CElementOOXML& depart, const CElementOOXML* depuis, EPortee portee,
                               const CElementW_lvl* libelle) {
    SourcesCaractere sources{};
    CParcoursRun(depart, portee, libelle, [&](const auto& source) {
        for (size_t i = 0; i < sources.size(); ++i) {
            if (!sources[i] && source.bEstDefini(kProprietesCaractere[i])) sources[i] = &source;
        }
        return false;
    }).Parcourt(depuis);
    return sources;
}

}  // namespace

SourcesCaractere ChercheSourcesCaractere(const CElementOOXML& depart, EPortee portee, const CElementW_lvl* libelle) {
    return SourcesDepuis(depart, nullptr, portee, libelle);
}

SourcesCaractere SourcesNouveauRun(const CElementOOXML& voisin) {
    const CElementOOXML* run = &voisin;
    while (run && !run->pclEn<CElementW_r>()) run = run->pclGetParent();
    if (!run) return ChercheSourcesCaractere(voisin, EPortee::Effective);
    // The walk starts above the run, so that nothing of its own is asked; from a run, the paragraph offers no mark.
    return SourcesDepuis(*run, run->pclGetParent(), EPortee::Effective, nullptr);
}

void CopieFormatEnregistre(CElementW_rPr& cible, const IFormatCaractereResolu& source, const SourcesCaractere* place) {
    // Reading the element's format changes nothing of it.
    const CElementOOXML* depart = const_cast<IFormatCaractereResolu&>(source).pclGetElement();
    if (!depart)
        return place ? cible.CopieDepuisFormatEffectif(source, *place) : cible.CopieDepuisFormatEffectif(source);
    SourcesCaractere sources = ChercheSourcesCaractere(*depart, EPortee::Effective);
    if (place) {
        for (size_t i = 0; i < sources.size(); ++i) {
            if (sources[i] == (*place)[i]) sources[i] = nullptr;
        }
    }
    cible.CopieDepuisSources(sources, place ? std::span(*place) : std::span<const IFormatCaractere* const>());
}

CElementW_rPr* pclChercheProprietesRun(const CElementOOXML& depart) {
    CElementW_rPr* trouve = nullptr;
    CParcoursRun(depart, EPortee::Effective, nullptr, [&]<class Source>(Source& source) {
        if constexpr (std::is_same_v<Source, CElementW_rPr>) trouve = &source;
        return trouve != nullptr;
    }).Parcourt();
    return trouve;
}

std::vector<CElementW_rPr*> ProprietesRunAModifier(CElementOOXML& depart) {
    std::vector<CElementW_rPr*> cibles;
    if (auto* niveau = depart.pclEn<CElementW_lvl>()) {
        cibles.push_back(&niveau->Assure(niveau->rPr));
    } else if (const auto* champ = depart.pclEn<CElementW_fldSimple>()) {
        for (CElementW_r* run : champ->RunsDuResultat()) {
            cibles.push_back(&run->Assure(run->proprietes));
        }
    } else if (depart.nGetTypeElement() != Type::W_hyperlink) {
        if (CElementW_rPr* proches = pclChercheProprietesRun(depart)) cibles.push_back(proches);
    }
    return cibles;
}

CElementW_rPr* pclGetProprietesRunDirectes(const CElementOOXML& depart) {
    const CElementOOXML& element = PointDeDepart(depart);
    switch (element.nGetTypeElement()) {
        case Type::W_r: return element.pclEn<CElementW_r>()->proprietes.get();
        case Type::W_pPr: return element.pclEn<CElementW_pPr>()->marque.get();
        case Type::W_p: return element.pclEn<CElementW_p>()->pclGetProprietesMarque();
        case Type::W_style: return element.pclEn<CElementW_style>()->rPr.get();
        case Type::W_lvl: return element.pclEn<CElementW_lvl>()->rPr.get();
        default: break;
    }
    // Run content has those of its run, and a label those of its paragraph's mark.
    const CElementOOXML* parent = element.pclGetParent();
    const bool bDuParent = parent && (parent->pclEn<CElementW_r>() || parent->pclEn<CElementW_pPr>());
    return bDuParent ? pclGetProprietesRunDirectes(*parent) : nullptr;
}

}  // namespace zo
