// ooxml/wordml/body/revisions.cpp: accepting the revisions of runs and of paragraph marks.
#include "ooxml/wordml/body/revisions.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/part.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/revision_forms.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsRevisionContenu[] = {Groupe<&CRevisionContenu::revision>(kAttributsRevision)};

constexpr STEnfant kEnfantsRevision[] = {Liste<CElementW_r>("w:r"), Famille(kRevisions)};

constexpr STEnfant kLignesRevisions[] = {
    Liste<CElementW_ins>("w:ins"),
    Liste<CElementW_del>("w:del"),
    Liste<CElementW_moveTo>("w:moveTo"),
    Liste<CElementW_moveFrom>("w:moveFrom"),
};

/// Unknown XML that can hold runs, and so their revisions.
constexpr STNom kEnveloppesGardees[] = {"w:hyperlink", "w:fldSimple",  "w:smartTag", "w:customXml",
                                        "w:sdt",       "w:sdtContent", "w:dir",      "w:bdo"};

/// The ends of the two ranges of a move. Once the move is accepted there is no move left for them to mark: a reader
/// would find a moved text that is nowhere, so they go with it.
constexpr STNom kBornesDeplacement[] = {"w:moveFromRangeStart", "w:moveFromRangeEnd", "w:moveToRangeStart",
                                        "w:moveToRangeEnd"};

using Range = std::function<void(ElementPossede)>;

bool bAccepteRevisionGardee(CElementOOXML& enfant, const CElementOOXML& receveur, const Range& range);

bool bEstRun(const CElementOOXML& element) {
    return element.Nom() == STNom("w:r");
}

/// Whether runs may stand among the children of `receveur`. A content control or a wrapper holds what it stands among,
/// and so do the branches of an alternate content: blocks, rows, cells or runs.
bool bTientDesRuns(const CElementOOXML& receveur) {
    const auto bTransparent = [](const CElementOOXML& element) {
        const ETypeElement type = element.nGetTypeElement();
        return bEstEnveloppe(element) || type == ETypeElement::Mc_AlternateContent || type == ETypeElement::Mc_Choice ||
               type == ETypeElement::Mc_Fallback;
    };
    const CElementOOXML* porteur = &receveur;
    while (porteur && bTransparent(*porteur)) porteur = porteur->pclGetParent();
    // Without a holder to tell, the references stay.
    if (!porteur) return true;
    const ETypeElement type = porteur->nGetTypeElement();
    return type == ETypeElement::W_p || type == ETypeElement::W_hyperlink || type == ETypeElement::W_fldSimple ||
           porteur->pclEn<CRevisionContenu>();
}

/// The proofing errors that both begin and end within `supprime`: they mark an error in text that is gone. One whose
/// other end stands outside stays, or that end would be left alone. Spelling and grammar errors pair apart, each start
/// with the next end of its kind.
std::set<const CElementOOXML*> ErreursRelectureCloses(const CElementOOXML& supprime) {
    constexpr std::string_view kDebuts[] = {"spellStart", "gramStart"};
    constexpr std::string_view kFins[] = {"spellEnd", "gramEnd"};
    std::set<const CElementOOXML*> closes;
    std::vector<const CElementOOXML*> ouvertes[std::size(kDebuts)];
    const auto parcours = [&](const auto& soi, const CElementOOXML& element) -> void {
        const auto* conteneur = element.pclEn<CConteneurOOXML>();
        if (!conteneur) return;
        for (const ElementPossede& enfant : conteneur->Enfants()) {
            if (enfant->Nom() != STNom("w:proofErr")) {
                soi(soi, *enfant);
                continue;
            }
            const auto* erreur = enfant->pclEn<CConteneurOOXML>();
            std::string_view type;
            if (erreur) {
                erreur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
                    if (bDesigneAttribut(STNom("w:type"), attribut.nom)) type = attribut.valeur;
                });
            }
            for (size_t genre = 0; genre < std::size(kDebuts); ++genre) {
                if (type == kDebuts[genre]) {
                    ouvertes[genre].push_back(enfant.get());
                } else if (type == kFins[genre] && !ouvertes[genre].empty()) {
                    closes.insert(ouvertes[genre].back());
                    closes.insert(enfant.get());
                    ouvertes[genre].pop_back();
                }
            }
        }
    };
    parcours(parcours, supprime);
    return closes;
}

/// Hands `range` what deleted content holds that is no text, in the order of the text: the marks of ranges, at any
/// depth, and the runs that hold a comment's reference, with those references only (and their properties). Dropped
/// with the text, a mark would leave the other end of its range alone, and a comment would have no place. Where
/// `receveur` holds blocks, rows or cells, no run can stand: the references go with the text there, as in a deleted
/// row.
void GardeMarquesDans(CConteneurOOXML& supprime, const CElementOOXML& receveur, const Range& range) {
    for (ElementPossede& retire : supprime.RetireElements()) {
        if (bEstMarquePlage(*retire)) {
            range(std::move(retire));
            continue;
        }
        auto* conteneur = retire->pclEn<CConteneurOOXML>();
        if (!conteneur) continue;
        if (!bEstRun(*retire)) {
            GardeMarquesDans(*conteneur, receveur, range);
            continue;
        }
        if (std::ranges::none_of(conteneur->Enfants(),
                                 [](const ElementPossede& contenu) { return bEstReferenceCommentaire(*contenu); }) ||
            !bTientDesRuns(receveur))
            continue;
        // A run read as unknown XML holds its properties among its children.
        for (ElementPossede& contenu : conteneur->RetireElements()) {
            if (bEstReferenceCommentaire(*contenu) || contenu->Nom() == STNom("w:rPr"))
                conteneur->AjouteEnFin(std::move(contenu));
        }
        range(std::move(retire));
    }
}

/// As `GardeMarquesDans`; the proofing errors that close within `supprime` go with it.
void GardeMarques(CConteneurOOXML& supprime, const CElementOOXML& receveur, const Range& range) {
    const std::set<const CElementOOXML*> closes = ErreursRelectureCloses(supprime);
    if (closes.empty()) return GardeMarquesDans(supprime, receveur, range);
    GardeMarquesDans(supprime, receveur, [&](ElementPossede garde) {
        if (!closes.contains(garde.get())) range(std::move(garde));
    });
}

/// As `GardeMarques`, for a move's moved-from text. The part is told of each mark it keeps: a word processor writes the
/// twins of the marks into the moved-to copy, and the part keeps those instead once it is read
/// (`RetireJumeauxLaisses`).
void GardeMarquesDeplacees(CConteneurOOXML& deplace, const CElementOOXML& receveur, const Range& range) {
    CPartieOOXML* partie = receveur.pclGetPartieEnglobante();
    GardeMarques(deplace, receveur, [&](ElementPossede garde) {
        if (partie) partie->SignaleElementLaisse(*garde);
        range(std::move(garde));
    });
}

/// What tells a mark of a range, or a comment's reference, from those of other ranges: its name and its id, as a number
/// when it reads as one, so that "06" and "6" are the same range's.
using CleMarque = std::tuple<EEspaceNoms, std::string, std::string>;

std::optional<CleMarque> CleDeMarque(const CElementOOXML& marque) {
    const STNom nom = marque.Nom();
    if (const auto* signet = marque.pclEn<ISignetTexte>())
        return CleMarque(nom.espace, std::string(nom.local), std::to_string(signet->id));
    const auto* conteneur = marque.pclEn<CConteneurOOXML>();
    if (!conteneur) return std::nullopt;
    std::optional<CleMarque> cle;
    conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (!cle && bDesigneAttribut(STNom("w:id"), attribut.nom))
            cle.emplace(nom.espace, std::string(nom.local), sCleIdentifiant(attribut.valeur));
    });
    return cle;
}

/// Deleted or moved-from text that is still there once the part is read: a branch that is not understood keeps it.
bool bEstTexteRetire(const CElementOOXML& element) {
    const STNom nom = element.Nom();
    return nom == STNom("w:del") || nom == STNom("w:moveFrom");
}

bool bEstMarqueOuReference(const CElementOOXML& element) {
    return bEstMarquePlage(element) || bEstReferenceCommentaire(element);
}

/// Where a move's marks are written twice: the story or the branch of an alternate content that holds `element`. A
/// move stays within its story, and each branch holds its own copy of the text, so a mark elsewhere that shares the
/// name and the id is no twin of it.
const CElementOOXML* pclPorteeMarque(const CElementOOXML& element) {
    const CElementOOXML* porteur = element.pclGetParent();
    while (porteur && porteur->pclGetParent()) {
        const ETypeElement type = porteur->nGetTypeElement();
        if (type == ETypeElement::W_txbxContent || type == ETypeElement::Mc_Choice || type == ETypeElement::Mc_Fallback)
            break;
        porteur = porteur->pclGetParent();
    }
    return porteur;
}

/// A mark, with where its twin would be.
using CleMarquePortee = std::pair<const CElementOOXML*, CleMarque>;

bool bAJumelle(const CElementOOXML& marque, const std::set<CleMarquePortee>& autres) {
    std::optional<CleMarque> cle = CleDeMarque(marque);
    return cle && autres.contains({pclPorteeMarque(marque), std::move(*cle)});
}

/// Takes out of a run kept for its comments' references those whose twins are among `autres`.
void RetireReferencesJumelles(CConteneurOOXML& run, const std::set<CleMarquePortee>& autres) {
    // Taken one by one, from the last: that needs no memory, and there are few.
    for (size_t i = run.nGetNombreEnfants(); i-- > 0;) {
        if (bEstReferenceCommentaire(run.Enfant(i)) && bAJumelle(run.Enfant(i), autres)) run.SupprimeElementTableau(i);
    }
}

/// Whether a kept element stands twice: a mark whose twin is among `autres`, or a run kept for its comments' references
/// that has none left.
bool bEstEnDouble(const CElementOOXML& laisse, const std::set<CleMarquePortee>& autres) {
    if (!bEstRun(laisse)) return bAJumelle(laisse, autres);
    return std::ranges::none_of(laisse.Enfants(),
                                [](const ElementPossede& contenu) { return bEstReferenceCommentaire(*contenu); });
}

/// Detaches and destroys `elements`, in one pass over each list that holds some: taken one by one, each would move the
/// rest of its list, and a paragraph of many moves holds many.
void RetireEnUnePasse(const std::vector<Poignee<CElementOOXML>>& elements) {
    std::set<const CElementOOXML*> retires;
    std::set<const CElementOOXML*> listesVues;
    std::vector<Poignee<CConteneurOOXML>> listes;
    for (const Poignee<CElementOOXML>& element : elements) {
        if (!element || !element->bEstAttache() || !retires.insert(element.get()).second) continue;
        auto* liste = element->pclGetParent()->pclEn<CConteneurOOXML>();
        if (liste && listesVues.insert(liste).second) listes.emplace_back(liste);
    }
    for (const Poignee<CConteneurOOXML>& liste : listes) {
        if (!liste) continue;
        // The room comes first: once the children are out, nothing may fail before they are back.
        std::vector<ElementPossede> restants;
        restants.reserve(liste->nGetNombreEnfants());
        for (ElementPossede& enfant : liste->RetireElements()) {
            if (!retires.contains(enfant.get())) restants.push_back(std::move(enfant));
        }
        liste->InsereElements(0, std::move(restants));
    }
    // One that no list held, in a field of its parent.
    for (const Poignee<CElementOOXML>& element : elements) {
        if (element && element->bEstAttache()) element->pclDetache();
    }
}

/// Keeps what is left of `enfant` inside unknown XML, which stands among the children of `receveur`.
void RangeDansGardee(ElementPossede enfant, CConteneurOOXML& gardee, const CElementOOXML& receveur) {
    const auto range = [&](ElementPossede insere) { RangeDansGardee(std::move(insere), gardee, receveur); };
    if (!bAccepteRevisionGardee(*enfant, receveur, range)) gardee.AjouteEnFin(std::move(enfant));
}

/// As run-level acceptance, for a revision kept as unknown XML among the children of `receveur`; an unknown wrapper
/// has its own accepted in place.
bool bAccepteRevisionGardee(CElementOOXML& enfant, const CElementOOXML& receveur, const Range& range) {
    if (enfant.nGetTypeElement() != ETypeElement::Inconnu) return false;
    auto& conteneur = *enfant.pclEn<CConteneurOOXML>();
    const STNom nom = enfant.Nom();
    if (bBorneDeplacement(enfant)) return true;
    if (nom == "w:del") {
        GardeMarques(conteneur, receveur, range);
        return true;
    }
    if (nom == "w:moveFrom") {
        GardeMarquesDeplacees(conteneur, receveur, range);
        return true;
    }
    if (nom == "w:ins" || nom == "w:moveTo") {
        // Among blocks, as in a block-level control, its runs would stand where no run can: the change stays as read,
        // as it does among the blocks of the body.
        if (!bTientDesRuns(receveur)) return false;
        for (ElementPossede& insere : conteneur.RetireElements()) range(std::move(insere));
        return true;
    }
    if (std::ranges::find(kEnveloppesGardees, nom) != std::end(kEnveloppesGardees)) {
        for (ElementPossede& interieur : conteneur.RetireElements())
            RangeDansGardee(std::move(interieur), conteneur, receveur);
    }
    return false;
}

/// Clears the revisions of a paragraph's mark, and tells whether the latest took the mark away. With `bGardeRetrait`,
/// a mark that was taken away keeps its revisions as they were read.
bool bAccepteMarque(CElementW_p& paragraphe, bool bGardeRetrait) {
    CElementW_rPr* proprietes = paragraphe.pclGetProprietesMarque();
    if (!proprietes) return false;
    const std::vector<CMarqueRevision*> marques = proprietes->MarquesRevision();
    if (marques.empty()) return false;
    const auto instant = [](const CMarqueRevision* marque) { return nInstantRevision(marque->revision.date); };
    const ETypeElement derniere = (*std::ranges::max_element(marques, {}, instant))->nGetTypeElement();
    const bool bRetiree = derniere == ETypeElement::W_delMarque || derniere == ETypeElement::W_moveFromMarque;
    if (!bRetiree || !bGardeRetrait) proprietes->VideRevisionsMarque();
    return bRetiree;
}

/// Gives each paragraph that follows some that have lost their mark their content, ahead of its own, and destroys them,
/// in one pass over the list. The range marks among the blocks from the first of them on go along in their place:
/// left behind, a start could come to follow its end. `sansMarque` is in the order of the list.
void Reunit(CConteneurOOXML& blocs, std::span<CElementW_p* const> sansMarque) {
    std::vector<ElementPossede> restants, contenu;
    // Whether a paragraph that has lost its mark waits for the next one.
    bool bEnAttente = false;
    for (ElementPossede& bloc : blocs.RetireElements()) {
        if (!sansMarque.empty() && bloc.get() == sansMarque.front()) {
            std::ranges::move(sansMarque.front()->RetireElements(), std::back_inserter(contenu));
            sansMarque = sansMarque.subspan(1);
            bEnAttente = true;
            continue;
        }
        if (bEnAttente && bEstMarquePlage(*bloc)) {
            contenu.push_back(std::move(bloc));
            continue;
        }
        if (auto* paragraphe = bloc->pclEn<CElementW_p>(); paragraphe && bEnAttente) {
            paragraphe->InsereElements(0, std::exchange(contenu, {}));
            bEnAttente = false;
        }
        restants.push_back(std::move(bloc));
    }
    blocs.InsereElements(0, std::move(restants));
}

/// Accepts the revisions among the children of a branch that its holder made, as the holder accepts its own.
void AccepteRevisionsBranche(CConteneurOOXML& branche) {
    const auto bRevision = [](const ElementPossede& enfant) {
        const ETypeElement type = enfant->nGetTypeElement();
        return type == ETypeElement::W_ins || type == ETypeElement::W_del || type == ETypeElement::W_moveTo ||
               type == ETypeElement::W_moveFrom || type == ETypeElement::Mc_AlternateContent ||
               type == ETypeElement::Inconnu;
    };
    if (std::ranges::none_of(branche.Enfants(), bRevision)) return;
    for (ElementPossede& enfant : branche.RetireElements()) {
        if (!bAccepteRevisionEnfant(*enfant, branche)) branche.AjouteEnFin(std::move(enfant));
    }
}

/// The branches of an alternate content hold what their holder would in its place, revisions too, which the holder
/// would have accepted: so are they in each branch read as the holder's. A choice that is not understood holds unknown
/// XML, kept as read.
void AccepteRevisionsAlternatives(CElementMc_AlternateContent& alternatives) {
    for (const ElementPossede& enfant : alternatives.Enfants()) {
        if (auto* choix = enfant->pclEn<CElementMc_Choice>(); choix && choix->bEstCompris())
            AccepteRevisionsBranche(*choix);
    }
    if (alternatives.repli) AccepteRevisionsBranche(*alternatives.repli);
}

/// As `AccepteRevisionsMarquesParagraphe`. With `bEnveloppee`, the blocks are those of a wrapper or a branch of an
/// alternate content, whose last paragraph ends what holds them: joined to the paragraph that follows the wrapper, its
/// text would leave the wrapper (and a branch shares that paragraph with the others), and cleared, its mark would stand
/// again where the change took it away. So a mark taken away from that paragraph stays as it was read, a change still
/// to be reviewed.
void AccepteMarquesBlocs(CConteneurOOXML& blocs, bool bEnveloppee) {
    // A move that spans paragraphs may have its range's ends among the blocks.
    RetireBornesDeplacement(blocs);
    constexpr bool kEnveloppee = true;
    for (const ElementPossede& bloc : blocs.Enfants()) {
        if (auto* alternatives = bloc->pclEn<CElementMc_AlternateContent>()) {
            for (const ElementPossede& enfant : alternatives->Enfants()) {
                if (auto* choix = enfant->pclEn<CElementMc_Choice>(); choix && choix->bEstCompris())
                    AccepteMarquesBlocs(*choix, kEnveloppee);
            }
            if (alternatives->repli) AccepteMarquesBlocs(*alternatives->repli, kEnveloppee);
        } else if (bEstEnveloppe(*bloc) ||
                   (bloc->nGetTypeElement() == ETypeElement::Inconnu &&
                    std::ranges::find(kEnveloppesGardees, bloc->Nom()) != std::end(kEnveloppesGardees))) {
            AccepteMarquesBlocs(*bloc->pclEn<CConteneurOOXML>(), kEnveloppee);
        }
    }
    const std::vector<CElementW_p*> paragraphes = blocs.ListeEnfantsParType<CElementW_p>();
    std::vector<CElementW_p*> sansMarque;
    for (CElementW_p* paragraphe : paragraphes) {
        const bool bDerniere = paragraphe == paragraphes.back();
        if (bAccepteMarque(*paragraphe, bEnveloppee && bDerniere) && !bDerniere && !paragraphe->pclGetSection())
            sansMarque.push_back(paragraphe);
    }
    if (!sansMarque.empty()) Reunit(blocs, sansMarque);
}

}  // namespace

constinit const FamilleEnfants kRevisions = kLignesRevisions;

void RetireMarquesPlage(CElementOOXML& supprime, const std::function<void(ElementPossede)>& garde) {
    const std::set<const CElementOOXML*> closes = ErreursRelectureCloses(supprime);
    const auto retire = [&](const auto& soi, CElementOOXML& element) -> void {
        auto* conteneur = element.pclEn<CConteneurOOXML>();
        if (!conteneur) return;
        for (ElementPossede& enfant : conteneur->RetireElements()) {
            if (!bEstMarquePlage(*enfant)) {
                soi(soi, *enfant);
            } else if (!closes.contains(enfant.get())) {
                garde(std::move(enfant));
            }
        }
    };
    retire(retire, supprime);
}

void RetireJumeauxLaisses(CPartieOOXML& partie) {
    const std::vector<Poignee<CElementOOXML>> laisses = partie.PrendElementsLaisses();
    if (laisses.empty()) return;
    std::set<const CElementOOXML*> parmiLaisses;
    for (const Poignee<CElementOOXML>& laisse : laisses) {
        if (laisse) parmiLaisses.insert(laisse.get());
    }
    // Every branch of an alternate content is saved, and the text of each holds its own copy of the marks.
    constexpr bool kToutesBranches = true;
    std::set<CleMarquePortee> autres;
    VisiteArbre(
        partie,
        [&](CElementOOXML& element) {
            if (parmiLaisses.contains(&element)) return EVisite::Continue;
            // What such text holds stands nowhere the text went.
            if (bEstTexteRetire(element)) return EVisite::Continue;
            if (!bEstMarqueOuReference(element)) return EVisite::Entre;
            if (std::optional<CleMarque> cle = CleDeMarque(element))
                autres.emplace(pclPorteeMarque(element), std::move(*cle));
            return EVisite::Continue;
        },
        kToutesBranches);
    std::vector<Poignee<CElementOOXML>> doubles;
    for (const Poignee<CElementOOXML>& laisse : laisses) {
        CElementOOXML* element = laisse.get();
        if (!element || !element->bEstAttache() || element->pclGetPartieEnglobante() != &partie) continue;
        if (bEstRun(*element)) RetireReferencesJumelles(*element->pclEn<CConteneurOOXML>(), autres);
        if (bEstEnDouble(*element, autres)) doubles.push_back(laisse);
    }
    RetireEnUnePasse(doubles);
}

bool bBorneDeplacement(const CElementOOXML& element) {
    return element.nGetTypeElement() == ETypeElement::Inconnu &&
           std::ranges::find(kBornesDeplacement, element.Nom()) != std::end(kBornesDeplacement);
}

void RetireBornesDeplacement(CConteneurOOXML& conteneur) {
    const auto bBorne = [](const ElementPossede& enfant) { return bBorneDeplacement(*enfant); };
    if (std::ranges::none_of(conteneur.Enfants(), bBorne)) return;
    // In one pass: taken one by one, each would move the rest of the list, and a file may hold a great many. Only
    // taking the children out takes memory, before any has left; the list keeps its room for them to come back.
    std::vector<ElementPossede> enfants = conteneur.RetireElements();
    std::erase_if(enfants, bBorne);
    conteneur.InsereElements(0, std::move(enfants));
}

const STSchema CRevisionContenu::kSchema{.attributs = kAttributsRevisionContenu, .enfants = kEnfantsRevision};

ElementPossede CRevisionContenu::pclCreeEnfant(const STNomLu& nom) {
    CElementOOXML* porteur = pclGetParent();
    if (!porteur) return CConteneurOOXML::pclCreeEnfant(nom);
    ElementPossede enfant = porteur->pclCreeEnfant(nom);
    enfant->SetParent(this);
    return enfant;
}

void CRevisionContenu::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) AjouteEnFin(std::move(enfant));
}

bool bAccepteRevisionEnfant(CElementOOXML& enfant, CElementOOXML& receveur) {
    const ETypeElement type = enfant.nGetTypeElement();
    const auto rangeDansReceveur = [&](ElementPossede garde) { receveur.vAjouteEnfant(std::move(garde)); };
    if (type == ETypeElement::W_del) {
        GardeMarques(*enfant.pclEn<CConteneurOOXML>(), receveur, rangeDansReceveur);
        return true;
    }
    if (type == ETypeElement::W_moveFrom) {
        GardeMarquesDeplacees(*enfant.pclEn<CConteneurOOXML>(), receveur, rangeDansReceveur);
        return true;
    }
    if (type == ETypeElement::Inconnu) {
        return bAccepteRevisionGardee(enfant, receveur, rangeDansReceveur);
    }
    if (type == ETypeElement::Mc_AlternateContent) {
        AccepteRevisionsAlternatives(*enfant.pclEn<CElementMc_AlternateContent>());
        return false;
    }
    if (type != ETypeElement::W_ins && type != ETypeElement::W_moveTo) return false;
    for (ElementPossede& insere : enfant.pclEn<CConteneurOOXML>()->RetireElements()) {
        receveur.vAjouteEnfant(std::move(insere));
    }
    return true;
}

void AccepteRevisionsMarquesParagraphe(CConteneurOOXML& blocs) {
    constexpr bool kEnveloppee = false;
    AccepteMarquesBlocs(blocs, kEnveloppee);
}

int64_t nInstantRevision(std::string_view date) {
    STDateHeureISO lue;
    STDateHeure::nDepuisISO8601(lue, sDepuisUTF8(date));
    return lue.date.bDateValide() ? int64_t{lue.date.nMotDate()} * kMsParJour + lue.date.millisecondes : 0;
}

}  // namespace zo
