// document/formats/list_definitions.cpp: the changes of a document's numbering part.
#include "document/formats/list_definitions.h"

#include <memory>

#include "document/formats/definition_usage.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/numbering_part.h"

namespace zo {
namespace {

/// Records `edition(numbering part)`, which answers its record. The part is made when it is missing, and goes again
/// with an edition that changes nothing, and on undo.
template <class Edition>
bool bModifieListes(IDocument& document, Edition edition) {
    auto ecriture = [&document, edition = std::move(edition)]() -> Ref<IRestauration> {
        CPaquetDocx& paquet = *document.pclGetPaquet();
        CJournalEdition journal;
        journal.Ajoute(pclAjoutePartie(paquet, CPartieDocx_numbering::kType));
        CPartieDocx_numbering* listes = paquet.piGetNumerotations();
        Ref<IRestauration> changement = listes ? edition(*listes) : nullptr;
        if (!changement) {
            journal.Annule();
            return nullptr;
        }
        journal.Ajoute(std::move(changement));
        return journal.pclRestauration();
    };
    return bEnregistre<CCommandePropriete>(&document, STPorteePropriete::ElementEntier(), std::move(ecriture));
}

/// Puts a copy in the element's place, so that the copy can be changed at will and undo brings the element back.
template <class Element>
Element& RemplaceParCopie(CJournalEdition& journal, Element& element) {
    const STPlace place = STPlace::De(element);
    auto copie = Transtype<Element>(element.pclClone(place.parent));
    journal.Retire(element);
    return journal.Insere(place, std::move(copie));
}

std::set<int32_t> Utilisees(IDocument& document) {
    const CVerrouLectureDocument verrou(document);
    return NumerotationsUtilisees(*document.pclGetPaquet());
}

bool bExiste(IDocument& document, int32_t id) {
    const CVerrouLectureDocument verrou(document);
    const CPartieDocx_numbering* listes = document.pclGetPaquet()->piGetNumerotations();
    return listes && listes->pclChercheNum(id);
}

/// False when there is no such list, which leaves nothing to record.
bool bSupprime(IDocument& document, int32_t id) {
    return bModifieListes(document, [id](CPartieDocx_numbering& listes) { return listes.SupprimeNum(id); });
}

}  // namespace

std::vector<int32_t> ListeNumerotations(IDocument& document) {
    const CVerrouLectureDocument verrou(document);
    std::vector<int32_t> identifiants;
    if (const CPartieDocx_numbering* listes = document.pclGetPaquet()->piGetNumerotations()) {
        size_t curseur = 0;
        // One whose identifier is no number is found by none, and has none to give; one behind a namesake is found
        // by none either, and its identifier is the namesake's.
        while (const CElementW_num* liste = listes->piNumSuivante(curseur)) {
            if (liste->bAIdentifiant() && listes->pclChercheNum(liste->identifiant) == liste)
                identifiants.push_back(liste->identifiant);
        }
    }
    return identifiants;
}

Ref<CTableNiveaux> pclCopieNumerotation(const CCibleFormat& liste) {
    return liste.Lit<INumerotation>([](INumerotation& source) {
        auto copie = Cree<CTableNiveaux>();
        copie->CopieDe(source);
        return copie;
    });
}

std::optional<int32_t> AjouteNumerotation(IDocument& document, Ref<CTableNiveaux> modele) {
    // Chosen when the list is first made, and kept for redo.
    const auto id = std::make_shared<int32_t>(CPartieDocx_numbering::kNouvelIdentifiant);
    const bool bFait = bModifieListes(document, [&document, id, modele](CPartieDocx_numbering& listes) {
        // Not one that a paragraph or a style already names though no list has it: those would take the new list's
        // labels, and their text would grow under what keeps a position in it.
        if (*id < 0) *id = listes.nIdentifiantNumLibre(NumerotationsUtilisees(*document.pclGetPaquet()));
        // The record takes the list and its definition out again without wanting memory.
        const auto [restauration, liste] = listes.pclCreeNum(*modele, *id);
        *id = liste->identifiant;
        return restauration;
    });
    return bFait ? std::optional(*id) : std::nullopt;
}

bool bRemplaceNumerotation(IDocument& document, int32_t id, Ref<CTableNiveaux> modele) {
    return bModifieListes(document, [id, modele](CPartieDocx_numbering& listes) {
        CJournalEdition journal;
        if (CElementW_num* liste = listes.pclChercheNum(id)) {
            listes.ImportePuces(journal, *modele);
            if (CElementW_abstractNum* definition = liste->pclGetDefinition()) {
                RemplaceParCopie(journal, *definition);
            } else if (liste->bRemplitDefinition()) {
                // The definition that the levels go into is made here, where undo takes it out again.
                auto nouvelle = std::make_unique<CElementW_abstractNum>();
                nouvelle->identifiant = *liste->abstractNumId;
                journal.Insere(STPlace::EnFin(listes), std::move(nouvelle));
            }
            RemplaceParCopie(journal, *liste).SetNiveaux(*modele);
        }
        return journal.pclRestauration();
    });
}

ESuppressionListe eSupprimeNumerotationInutilisee(IDocument& document, int32_t id) {
    if (Utilisees(document).contains(id)) return ESuppressionListe::Utilisee;
    if (bSupprime(document, id)) return ESuppressionListe::Supprimee;
    // One that the document lacks asks for no change, and none is refused.
    return bHistoireRefuse(&document) && bExiste(document, id) ? ESuppressionListe::Refusee
                                                               : ESuppressionListe::Absente;
}

bool bSupprimeNumerotationsInutilisees(IDocument& document) {
    const std::set<int32_t> utilisees = Utilisees(document);
    // A namesake behind the list that goes is found in its turn, and goes too.
    for (const int32_t id : ListeNumerotations(document)) {
        while (!utilisees.contains(id) && bSupprime(document, id)) {
        }
        if (!utilisees.contains(id) && bHistoireRefuse(&document)) return false;
    }
    return true;
}

}  // namespace zo
