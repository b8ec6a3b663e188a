// document/formats/format_target.cpp: finds the element, and records its changes with the span that they affect.
#include "document/formats/format_target.h"

#include "document/stories/element_span.h"
#include "document/undo/property_command.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"

namespace zo {
namespace {

// The target of a document's main part, fetched under the read lock. Without a document or a
// package its element is null, but the history is kept.
CCibleFormat CibleDuContenu(IDocument* document) {
    const CVerrouLectureDocument verrou(document);
    const CPaquetDocx* paquet = document ? document->pclGetPaquet() : nullptr;
    return {document, paquet ? paquet->pclGetPartieDocument() : nullptr};
}

STPorteePropriete PorteeDe(IDocument* histoire, const CElementOOXML& element) {
    // Run content is formatted through its run, which may hold more.
    const CElementOOXML* parent = element.pclGetParent();
    // The span must then cover the whole run, as its other content changes look too.
    const CElementOOXML& touche = parent && parent->pclEn<CElementW_r>() ? *parent : element;
    const std::optional<STEtendue> etendue = histoire ? EtendueDe(*histoire, touche) : std::nullopt;
    return etendue ? STPorteePropriete::Plage(etendue->debut, etendue->nLongueur())
                   : STPorteePropriete::ElementEntier();
}

}  // namespace

bool bNoteNiveau(CJournalEdition& journal, CElementOOXML& element) {
    auto* niveau = dynamic_cast<CElementW_lvl*>(&element);
    // The capture reads the values as the journal entry is built, so this has to run before the
    // setter. For any other element nothing is noted, and `bEchange` goes on to make its own
    // record.
    if (niveau) journal.Ajoute(*niveau, [avant = niveau->Valeurs()](CElementW_lvl& meme) { meme.Retablit(avant); });
    return niveau != nullptr;
}

CCibleFormat::CCibleFormat(IDocument* histoire, Ref<CStyleDoc> style)
    : m_histoire(histoire), m_style(std::move(style)) {
    m_contenuHistoire = CibleDuContenu(histoire).m_element;
    // Remembers that there was content, so that a handle found null later means that it was let
    // go, not that it never existed.
    m_bSurContenu = m_contenuHistoire != nullptr;
}

CCibleFormat CCibleFormat::Liste(IDocument* document, int32_t id, Ref<CTableNiveaux> libre) {
    CCibleFormat cible = CibleDuContenu(document);
    cible.m_nIdListe = id;
    cible.m_liste = std::move(libre);
    return cible;
}

CCibleFormat CCibleFormat::Niveau(IDocument* document, int32_t id, int32_t indice, Ref<CNiveauNumerotation> libre) {
    CCibleFormat cible = CibleDuContenu(document);
    cible.m_nIdListe = id;
    cible.m_nIndiceNiveau = indice;
    cible.m_niveau = std::move(libre);
    return cible;
}

// Gives nothing when there is no history to outlive, which includes a style whose content is
// already gone. The null document leaves the new target without an element, so `piGet` falls to
// the free value.
std::optional<CCibleFormat> CCibleFormat::ApresHistoire() const {
    if (!piGetHistoire()) return std::nullopt;
    if (m_style) return CCibleFormat(m_style);
    if (m_niveau) return Niveau(nullptr, m_nIdListe, m_nIndiceNiveau, m_niveau);
    if (m_liste) return Liste(nullptr, m_nIdListe, m_liste);
    return std::nullopt;
}

CElementOOXML* CCibleFormat::pclGetElement() const {
    CElementOOXML* element = m_element.get();
    // With a history, an element that has left its package counts as absent.
    if (!element || (m_histoire && !element->pclGetPaquet())) return nullptr;
    if (!m_liste && !m_niveau) return element;
    const CPartieDocx_numbering* listes = pclNumerotationsDe(*element);
    CElementW_num* liste = listes ? listes->pclChercheNum(m_nIdListe) : nullptr;
    // When the list is missing, a level ends at the return below with null, and the free value
    // answers instead.
    if (liste && m_niveau) return liste->pclGetNiveauNum(m_nIndiceNiveau);
    return liste;
}

// The qualifier is needed: the member hides the free function of the same name.
bool CCibleFormat::bHistoireRefuse() const {
    return zo::bHistoireRefuse(piGetHistoire());
}

// False may mean that there was no element, and `bModifie` then edits the free value, unless the
// history refuses changes.
bool CCibleFormat::bModifieElement(std::function<void(CJournalEdition&, CElementOOXML&)> edition) const {
    Ref<CCommandePropriete> commande;
    {
        // The lock covers finding the element and measuring its span; the block ends it before the
        // action is recorded.
        const CVerrouLectureDocument verrou(piGetHistoire());
        CElementOOXML* element = pclGetElement();
        if (!element) return false;
        commande = Cree<CCommandePropriete>(piGetHistoire(), PorteeDe(piGetHistoire(), *element),
                                            EcritureSur(*element, [edition = std::move(edition)](CElementOOXML& cible) {
                                                // The journal is local to each run, so a redo builds
                                                // a fresh restoration instead of adding to the
                                                // entries of the run before.
                                                CJournalEdition journal;
                                                edition(journal, cible);
                                                return journal.pclRestauration();
                                            }));
    }
    return bEnregistreAction(commande);
}

Ref<IRestauration> CCibleFormat::pclRestaurationLibre() const {
    if (m_niveau) {
        // The copy is allocated now, before the free value is edited, which leaves nothing to
        // allocate when the step is undone.
        auto avant = Cree<CNiveauNumerotation>();
        CopieNiveau(*avant, *m_niveau);
        return CreeRestauration([niveau = m_niveau, avant] { niveau->Echange(*avant); });
    }
    if (!m_liste) return nullptr;
    // `mutable` lets the exchange alter the captured name and model.
    return CreeRestauration([liste = m_liste, nom = m_liste->GetNomNumerotation(),
                             modele = m_liste->GetModele()]() mutable { liste->EchangeTextes(nom, modele); });
}

bool CCibleFormat::bModifieStyleLibre(std::function<void()> edition) const {
    auto ecriture = [style = m_style, edition = std::move(edition)]() -> Ref<IRestauration> {
        // The record holds the former style before the edit, and puts it back when memory runs out halfway.
        const auto avant = std::make_shared<CStyleDoc>(*style);
        // Made before the edit, so that failing to allocate it leaves the style untouched.
        Ref<IRestauration> restauration = CreeRestauration([style, avant] { *style = *avant; });
        try {
            edition();
        } catch (...) {
            *style = std::move(*avant);
            throw;
        }
        // The edit of a free style writes to a journal that is thrown away, so only comparing the
        // contents tells whether there is a step to keep.
        return style->bMemeContenu(*avant) ? nullptr : restauration;
    };
    return bEnregistreAction(
        Cree<CCommandePropriete>(piGetHistoire(), STPorteePropriete::ElementEntier(), std::move(ecriture)));
}

// Calls nest when `EnUneFois` groups several `bModifie`: if the third change throws, the inner
// copy takes back that one and the outer copy the first two. Any exception does this, and is
// passed on.
void CCibleFormat::ModifieStyleHorsHistoire(const std::function<void()>& edition) const {
    CStyleDoc avant(*m_style);
    try {
        edition();
    } catch (...) {
        *m_style = std::move(avant);
        throw;
    }
}

}  // namespace zo
