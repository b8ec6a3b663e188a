// ooxml/wordml/editing/drawing_copies.cpp: walking the drawings of a copy.
#include "ooxml/wordml/editing/drawing_copies.h"

#include <charconv>
#include <limits>
#include <vector>

#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/drawingml/vml/vml_children.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_registry.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/tree/unknown_element.h"
#include "ooxml/values/style_map.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr std::string_view kUriDessinWord2010 = "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing";

bool bIdentifiantExterne(const STNomLu& nom) {
    if (nom.espace == EEspaceNoms::W14) return nom.local == "paraId" || nom.local == "textId";
    if (nom.espace == EEspaceNoms::O) return nom.local == "spid";
    return nom.espace == EEspaceNoms::Autre && nom.uri == kUriDessinWord2010 &&
           (nom.local == "anchorId" || nom.local == "editId");
}

void OublieIdentifiantsDe(CElementOOXML& element) {
    const ETypeElement type = element.nGetTypeElement();
    if (type != ETypeElement::W_p && type != ETypeElement::W_tr && type != ETypeElement::Wp_anchor &&
        element.eGetEspaceNoms() != EEspaceNoms::V)
        return;
    auto* conteneur = element.pclEn<CConteneurOOXML>();
    if (!conteneur) return;
    CAttributsConserves& attributs = conteneur->AttributsConserves();
    bool bEnA = false;
    attributs.PourChaque([&](const STAttributXML& attribut) { bEnA |= bIdentifiantExterne(attribut.nom); });
    if (!bEnA) return;
    CAttributsConserves autres;
    attributs.PourChaque([&](const STAttributXML& attribut) {
        if (!bIdentifiantExterne(attribut.nom)) autres.AjouteAttributInconnu(attribut.nom, attribut.valeur);
    });
    attributs = std::move(autres);
}

/// A content control's id tells it from the others of its document; nothing else names it.
void OublieIdentifiantControle(CConteneurOOXML& proprietes) {
    for (size_t i = proprietes.nGetNombreEnfants(); i-- > 0;) {
        if (proprietes.Enfant(i).Nom() == STNom("w:id")) proprietes.SupprimeElementTableau(i);
    }
}

/// Shows `visite` every element of every story of `paquet`, in every branch, but those of `hors`.
template <class Visite>
void PourChaqueElementHors(const CPaquetDocx& paquet, const CElementOOXML* hors, const Visite& visite) {
    const CPartieOOXML* document = paquet.pclGetPartieDocument();
    if (!document) return;
    for (CPartieOOXML* partie : PartiesAtteignables(*document)) {
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            *partie,
            [&](CElementOOXML& element) {
                if (&element == hors) return EVisite::Continue;
                visite(element);
                return EVisite::Entre;
            },
            kToutesBranches);
    }
}

/// A VML element that no class of the model knows, such as a group or a shape within one, kept as XML with its id;
/// null for any other. Shape types are not shapes: a file repeats each one, under one id, where it is used.
CConteneurOOXML* pclFormeConservee(CElementOOXML& element) {
    auto* inconnu =
        element.nGetTypeElement() == ETypeElement::Inconnu ? dynamic_cast<CElementInconnu*>(&element) : nullptr;
    if (!inconnu || inconnu->NomLu().espace != EEspaceNoms::V || inconnu->NomLu().local == "shapetype") return nullptr;
    return inconnu;
}

std::string sAttribut(const CConteneurOOXML& element, STNom nom) {
    std::string valeur;
    element.AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (attribut.nom == nom) valeur = attribut.valeur;
    });
    return valeur;
}

/// Rebuilt in their order, the new list whole before it replaces the old.
void RemplaceAttribut(CConteneurOOXML& element, STNom nom, std::string_view valeur) {
    CAttributsConserves remplaces;
    element.AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        remplaces.AjouteAttributInconnu(attribut.nom, attribut.nom == nom ? valeur : attribut.valeur);
    });
    element.AttributsConserves() = std::move(remplaces);
}

/// The id, as it is written, of a VML shape or of a VML element kept as XML; empty for any other.
std::string sIdVMLLu(CElementOOXML& element) {
    const auto* forme = element.eGetEspaceNoms() == EEspaceNoms::V ? element.pclEn<CFormeVML>() : nullptr;
    if (forme) return forme->id;
    // The shapes of a group, which are kept as XML, are saved with their ids too.
    const CConteneurOOXML* conservee = pclFormeConservee(element);
    return conservee ? sAttribut(*conservee, STNom("id")) : std::string();
}

/// The same in small letters.
std::string sIdVML(CElementOOXML& element) {
    return sMinusculesASCII(sIdVMLLu(element));
}

}  // namespace

void PourChaqueIdVML(CElementOOXML& racine, const std::function<void(std::string_view)>& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            if (const std::string id = sIdVMLLu(element); !id.empty()) visite(id);
            return EVisite::Entre;
        },
        kToutesBranches);
}

std::set<std::string> IdsVMLHors(const CPaquetDocx& paquet, const CElementOOXML* hors) {
    std::set<std::string> ids;
    PourChaqueElementHors(paquet, hors, [&](CElementOOXML& element) {
        if (std::string id = sIdVML(element); !id.empty()) ids.insert(std::move(id));
    });
    return ids;
}

namespace {

/// Shows `visite` every text box and every link into a chain that `racine` holds, in every branch.
template <class Visite>
void PourChaqueZoneTexte(CElementOOXML& racine, const Visite& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            if (auto* forme = element.pclEn<CElementWps_wsp>()) visite(*forme);
            return EVisite::Entre;
        },
        kToutesBranches);
}

}  // namespace

void PourChaqueDessin(CElementOOXML& racine, const std::function<void(IObjetDessin&)>& visite) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        racine,
        [&](CElementOOXML& element) {
            INoeudDocument* noeud = element.pclGetInterfaceModele();
            if (IObjetDessin* dessin = noeud ? noeud->pclEnObjetDessin() : nullptr) visite(*dessin);
            return EVisite::Entre;
        },
        kToutesBranches);
}

CElementMc_AlternateContent* pclAlternativesDe(CElementOOXML& dessin) {
    for (CElementOOXML* niveau = dessin.pclGetParent(); niveau && !niveau->pclEn<CElementW_p>();
         niveau = niveau->pclGetParent()) {
        if (auto* alternatives = niveau->pclEn<CElementMc_AlternateContent>()) return alternatives;
    }
    return nullptr;
}

void PourChaqueJumeau(IObjetDessin& dessin, const std::function<void(IObjetDessin&)>& visite) {
    // Each alternate content that holds the drawing in the branch it takes offers twins in its other branches: an
    // inner one's, then those of the one whose branch holds it.
    for (CElementMc_AlternateContent* alternatives = pclAlternativesDe(*dessin.pclGetElement()); alternatives;
         alternatives = pclAlternativesDe(*alternatives)) {
        const CConteneurOOXML* montree = alternatives->pclGetBranche();
        constexpr bool kToutesBranches = true;
        VisiteArbre(
            *alternatives,
            [&](CElementOOXML& element) {
                if (&element == montree) return EVisite::Continue;
                INoeudDocument* noeud = element.pclGetInterfaceModele();
                IObjetDessin* jumeau = noeud ? noeud->pclEnObjetDessin() : nullptr;
                if (!jumeau) return EVisite::Entre;
                visite(*jumeau);
                return EVisite::Continue;
            },
            kToutesBranches);
    }
}

void RenouvelleIdentifiantsDessins(CElementOOXML& copie) {
    std::map<std::string, std::string, std::less<>> nouveaux;
    std::optional<std::set<std::string>> idsVML;  // Read for the first VML shape that has an id.
    PourChaqueDessin(copie, [&](IObjetDessin& dessin) {
        std::string ancien(dessin.sGetIdentifiant());
        auto* forme = dessin.bEstFormeVML() ? dessin.pclGetElement()->pclEn<CFormeVML>() : nullptr;
        CPaquetDocx* paquet = copie.pclGetPaquet();
        if (!forme || ancien.empty() || !paquet) return dessin.RenouvelleIdentifiant();
        if (!idsVML) idsVML = IdsVMLHors(*paquet, &copie);
        forme->PrendIdentifiant(CFormeVML::sNouvelIdentifiant(*paquet, *idsVML));
        nouveaux.emplace(std::move(ancien), forme->id);
    });
    // Its drawings are copied one by one: a text box that continues in another drawing continues nowhere. The shapes
    // that it keeps as XML, such as those of a group, are given theirs first, for the text boxes that continue in them.
    const auto suite = [&](std::string_view ancien) {
        const auto nouveau = nouveaux.find(ancien);
        return std::optional(nouveau == nouveaux.end() ? std::string() : nouveau->second);
    };
    STIdsInsertion seule{.idsVML = &nouveaux, .suite = suite};
    RenouvelleIdentifiantsGroupesVML(copie, &seule);
    SuitIdentifiantsVML(copie, suite);
    RenouvelleIdentifiantsObjetsOLE(copie);
    OublieIdentifiantsExternes(copie);
    CChainesZonesTexte().Renumerote(copie, CChainesZonesTexte::TetesDe(copie), &copie);
}

std::set<std::string> RenouvelleIdentifiantsGroupesVML(CElementOOXML& copie, STIdsInsertion* insertion) {
    constexpr bool kToutesBranches = true;
    std::vector<CConteneurOOXML*> formes;
    std::set<std::string> idsFormesCopie;  // Of the VML shapes that the model knows, which keep theirs.
    VisiteArbre(
        copie,
        [&](CElementOOXML& element) {
            if (CConteneurOOXML* forme = pclFormeConservee(element); forme && !sAttribut(*forme, STNom("id")).empty()) {
                formes.push_back(forme);
            } else if (std::string id = sIdVML(element); !id.empty()) {
                idsFormesCopie.insert(std::move(id));
            }
            return EVisite::Entre;
        },
        kToutesBranches);
    CPaquetDocx* paquet = copie.pclGetPaquet();
    std::set<std::string> gardes;
    // The next copies of the insertion give way to this one's shapes.
    if (insertion && insertion->vml) insertion->vml->insert(idsFormesCopie.begin(), idsFormesCopie.end());
    // Most copies hold none, and cost no walk of the package.
    if (formes.empty() || !paquet) return gardes;
    std::set<std::string> seuls;
    if (insertion && !insertion->vml) insertion->vml = IdsVMLHors(*paquet, &copie);
    std::set<std::string>& pris = insertion ? *insertion->vml : (seuls = IdsVMLHors(*paquet, &copie));
    pris.insert(idsFormesCopie.begin(), idsFormesCopie.end());
    std::map<std::string, std::string, std::less<>> nouveaux;
    std::set<std::string, std::less<>>* prevus = insertion ? insertion->prevus : nullptr;
    for (CConteneurOOXML* forme : formes) {
        std::string ancien = sAttribut(*forme, STNom("id"));
        std::string nouveau;
        if (prevus && prevus->erase(ancien) > 0) {
            // A text box of an earlier copy names the id that it takes.
            nouveau = insertion->idsVML->at(ancien);
            pris.insert(sMinusculesASCII(nouveau));
        } else if (pris.insert(sMinusculesASCII(ancien)).second) {
            nouveau = ancien;
        } else {
            nouveau = CFormeVML::sNouvelIdentifiant(*paquet, pris);
        }
        gardes.insert(sMinusculesASCII(nouveau));
        if (insertion && insertion->idsVML) insertion->idsVML->insert_or_assign(ancien, nouveau);
        if (nouveau == ancien) continue;
        RemplaceAttribut(*forme, STNom("id"), nouveau);
        nouveaux.emplace(std::move(ancien), std::move(nouveau));
    }
    const bool bSuite = insertion && insertion->suite;
    if (nouveaux.empty() && !bSuite) return gardes;
    // The rules of a group join its connectors to its shapes by their ids (`o:r`, `o:proxy`), and the text box of one
    // of its shapes continues in another by its id (`mso-next-textbox` in its style).
    constexpr std::string_view kSuivante = "mso-next-textbox";
    VisiteArbre(
        copie,
        [&](CElementOOXML& element) {
            auto* inconnu =
                element.nGetTypeElement() == ETypeElement::Inconnu ? element.pclEn<CConteneurOOXML>() : nullptr;
            if (!inconnu) return EVisite::Entre;
            const std::string reference = sAttribut(*inconnu, STNom("idref"));
            const auto nouveau =
                reference.starts_with('#') ? nouveaux.find(std::string_view(reference).substr(1)) : nouveaux.end();
            if (nouveau != nouveaux.end()) RemplaceAttribut(*inconnu, STNom("idref"), "#" + nouveau->second);
            if (const std::string texte = sAttribut(*inconnu, STNom("style"));
                texte.find(kSuivante) != std::string::npos) {
                CDictionnaireStyle style;
                style.LitStyleCSS(texte);
                const std::optional<std::string_view> suivante = style.szGetProprieteStyle(kSuivante);
                std::optional<std::string> suite;
                if (suivante && suivante->starts_with('#') && bSuite) {
                    suite = insertion->suite(suivante->substr(1));
                } else if (suivante && suivante->starts_with('#')) {
                    const auto nouveau = nouveaux.find(suivante->substr(1));
                    if (nouveau != nouveaux.end()) suite = nouveau->second;
                }
                if (suite && suite->empty()) {
                    style.RetireProprieteStyle(kSuivante);
                } else if (suite && *suite != suivante->substr(1)) {
                    style.SetProprieteStyle(kSuivante, "#" + *suite);
                } else {
                    suite.reset();
                }
                if (suite) RemplaceAttribut(*inconnu, STNom("style"), style.sGetTexte());
            }
            return EVisite::Entre;
        },
        kToutesBranches);
    return gardes;
}

void RenouvelleIdentifiantsObjetsOLE(CElementOOXML& copie, STIdsInsertion* insertion) {
    const auto pclObjetOLE = [](CElementOOXML& element) -> CConteneurOOXML* {
        auto* inconnu =
            element.nGetTypeElement() == ETypeElement::Inconnu ? dynamic_cast<CElementInconnu*>(&element) : nullptr;
        return inconnu && inconnu->NomLu() == STNom("o:OLEObject") ? inconnu : nullptr;
    };
    constexpr bool kToutesBranches = true;
    std::vector<CConteneurOOXML*> objets;
    VisiteArbre(
        copie,
        [&](CElementOOXML& element) {
            CConteneurOOXML* objet = pclObjetOLE(element);
            if (objet && !sAttribut(*objet, STNom("ObjectID")).empty()) objets.push_back(objet);
            return objet ? EVisite::Continue : EVisite::Entre;
        },
        kToutesBranches);
    const CPaquetDocx* paquet = copie.pclGetPaquet();
    // Most copies hold none, and cost no walk of the package.
    if (objets.empty() || !paquet) return;
    // An id is an underscore and a number: a new one follows the highest.
    STIdsInsertion seuls;
    STIdsInsertion& ids = insertion ? *insertion : seuls;
    uint64_t& nPlusGrand = ids.nPlusGrandObjet;
    const auto note = [&](std::string_view id, bool bPris) {
        uint64_t numero = 0;
        const char* fin = id.data() + id.size();
        if (id.starts_with('_') && std::from_chars(id.data() + 1, fin, numero).ptr == fin)
            nPlusGrand = std::max(nPlusGrand, numero);
        if (bPris) ids.objets->emplace(id);
    };
    if (!ids.objets) {
        ids.objets.emplace();
        PourChaqueElementHors(*paquet, &copie, [&](CElementOOXML& element) {
            if (const CConteneurOOXML* objet = pclObjetOLE(element)) note(sAttribut(*objet, STNom("ObjectID")), true);
        });
    }
    std::set<std::string>& pris = *ids.objets;
    for (const CConteneurOOXML* objet : objets) note(sAttribut(*objet, STNom("ObjectID")), false);
    for (CConteneurOOXML* objet : objets) {
        if (pris.insert(sAttribut(*objet, STNom("ObjectID"))).second) continue;
        std::string nouveau;
        do {
            nouveau = "_" + std::to_string(++nPlusGrand);
        } while (nPlusGrand < UINT64_MAX && !pris.insert(nouveau).second);
        RemplaceAttribut(*objet, STNom("ObjectID"), nouveau);
    }
}

void OublieIdentifiantsExternes(CElementOOXML& copie) {
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        copie,
        [](CElementOOXML& element) {
            if (element.nGetTypeElement() == ETypeElement::W_sdtPr) {
                OublieIdentifiantControle(*element.pclEn<CConteneurOOXML>());
                return EVisite::Continue;
            }
            OublieIdentifiantsDe(element);
            return EVisite::Entre;
        },
        kToutesBranches);
}

void SuitIdentifiantsVML(CElementOOXML& copie,
                         const std::function<std::optional<std::string>(std::string_view)>& nouvelId) {
    constexpr std::string_view kSuivante = "mso-next-textbox";
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        copie,
        [&](CElementOOXML& element) {
            auto* zone = element.pclEn<CElementV_textbox>();
            const std::optional<std::string_view> suivante =
                zone ? zone->style.szGetProprieteStyle(kSuivante) : std::nullopt;
            if (!suivante || !suivante->starts_with('#')) return EVisite::Entre;
            const std::optional<std::string> nouveau = nouvelId(suivante->substr(1));
            if (nouveau && nouveau->empty()) {
                zone->style.RetireProprieteStyle(kSuivante);
            } else if (nouveau) {
                zone->style.SetProprieteStyle(kSuivante, "#" + *nouveau);
            }
            return EVisite::Entre;
        },
        kToutesBranches);
}

namespace {

/// The text that a follower showed stays with its chain.
void DetacheSuivante(CElementWps_wsp& forme) {
    forme.pclPlace(forme.zoneLiee, nullptr);
    AssureAvecContenu(forme, forme.zoneTexte);
}

}  // namespace

std::set<int32_t> CChainesZonesTexte::TetesDe(CElementOOXML& racine) {
    std::set<int32_t> tetes;
    PourChaqueZoneTexte(racine, [&](const CElementWps_wsp& forme) {
        if (forme.zoneTexte && forme.zoneTexte->id) tetes.insert(*forme.zoneTexte->id);
    });
    return tetes;
}

void CChainesZonesTexte::Renumerote(CElementOOXML& copie, const std::set<int32_t>& tetes,
                                    const CElementOOXML* pEnPlace) {
    std::vector<CElementWps_wsp*> formes;
    PourChaqueZoneTexte(copie, [&](CElementWps_wsp& forme) {
        if ((forme.zoneTexte && forme.zoneTexte->id) || (forme.zoneLiee && forme.zoneLiee->id))
            formes.push_back(&forme);
    });
    for (CElementWps_wsp* forme : formes) {
        if (forme->zoneTexte && forme->zoneTexte->id) {
            forme->zoneTexte->id = nIdDonne(copie, *forme->zoneTexte->id, pEnPlace);
        } else if (tetes.contains(*forme->zoneLiee->id)) {
            forme->zoneLiee->id = nIdDonne(copie, *forme->zoneLiee->id, pEnPlace);
        } else {
            DetacheSuivante(*forme);
        }
    }
}

void CChainesZonesTexte::DetacheSuivantes(CElementOOXML& racine, const std::set<int32_t>& tetes) {
    std::vector<CElementWps_wsp*> suivantes;
    PourChaqueZoneTexte(racine, [&](CElementWps_wsp& forme) {
        if (forme.zoneLiee && forme.zoneLiee->id && !tetes.contains(*forme.zoneLiee->id)) suivantes.push_back(&forme);
    });
    for (CElementWps_wsp* forme : suivantes) DetacheSuivante(*forme);
}

int32_t CChainesZonesTexte::nIdDonne(CElementOOXML& copie, int32_t id, const CElementOOXML* pEnPlace) {
    if (const auto donne = m_donnes.find(id); donne != m_donnes.end()) return donne->second;
    const CPaquetDocx* paquet = copie.pclGetPaquet();
    if (paquet && !std::exchange(m_bPrisLus, true)) {
        // Those of every story: of the text boxes, and of the links whose chain begins nowhere, which still name it.
        PourChaqueElementHors(*paquet, pEnPlace, [&](const CElementOOXML& element) {
            if (const auto* forme = element.pclEn<CElementWps_wsp>()) {
                if (forme->zoneTexte && forme->zoneTexte->id) m_pris.insert(*forme->zoneTexte->id);
                if (forme->zoneLiee && forme->zoneLiee->id) m_pris.insert(*forme->zoneLiee->id);
            }
        });
    }
    int32_t donne = id;
    for (int32_t libre = 1; m_pris.contains(donne) && libre <= std::numeric_limits<uint16_t>::max(); ++libre)
        donne = libre;
    m_pris.insert(donne);
    return m_donnes.emplace(id, donne).first->second;
}

}  // namespace zo
