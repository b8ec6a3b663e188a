// ooxml/wordml/editing/paragraph_node.cpp: new runs, moves, splits and joins in a paragraph.
#include "ooxml/wordml/editing/paragraph_node.h"

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/section_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/formatting/run_walk.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/paragraph_properties.h"

namespace zo {
namespace {

std::unique_ptr<INoeudTexte> pclCreeContenu(EContenuRun contenu) {
    switch (contenu) {
        case EContenuRun::Texte: return std::make_unique<CElementW_t>();
        case EContenuRun::Tabulation: return std::make_unique<CElementW_tabCaractere>();
        case EContenuRun::SautPage: return std::make_unique<CElementW_br>(ETypeSaut::Page);
        case EContenuRun::SautColonne: return std::make_unique<CElementW_br>(ETypeSaut::Colonne);
        case EContenuRun::TiretInsecable: return std::make_unique<CElementW_noBreakHyphen>();
        case EContenuRun::TiretConditionnel: return std::make_unique<CElementW_softHyphen>();
        default: return std::make_unique<CElementW_br>(ETypeSaut::Ligne);
    }
}

INoeudTexte& InsereRun(CJournalEdition& journal, STPlace place, EContenuRun contenu) {
    return journal.Insere(place, std::make_unique<CElementW_r>()).AjouteEnFin(pclCreeContenu(contenu));
}

/// The run that the content leaves goes when it holds nothing more, and so does a content control or other wrapper
/// that it was all of: no caret could reach them.
void DeplaceDansNouveauRun(CJournalEdition& journal, CElementOOXML& contenu, STPlace place) {
    CElementOOXML& ancienRun = *contenu.pclGetParent();
    journal.Deplace(contenu, STPlace::EnFin(journal.Insere(place, std::make_unique<CElementW_r>())));
    if (ancienRun.Enfants().empty()) RetireDuParagraphe(journal, ancienRun);
}

/// The child of `parent` that is or holds an element, or null.
CElementOOXML* pclEnfantContenant(const CElementOOXML& parent, CElementOOXML& element) {
    CElementOOXML* niveau = &element;
    while (niveau && niveau->pclGetParent() != &parent) niveau = niveau->pclGetParent();
    return niveau;
}

/// Whether only smart tags, custom XML and marks of direction stand between a run and the paragraph child that holds
/// it.
bool bSousDesEnveloppes(const CElementOOXML& run, const CElementOOXML& enfant) {
    for (const CElementOOXML* niveau = run.pclGetParent(); niveau; niveau = niveau->pclGetParent()) {
        if (!niveau->pclEn<CElementEnveloppe>()) return false;
        if (niveau == &enfant) return true;
    }
    return false;
}

/// Only a run that holds the node itself is cut, with the smart tags and custom XML around it, which mark out text and
/// hold no meaning that the two halves would not share. A link, a simple field, a content control, or a run whose text
/// box holds the node, is not: the split falls beside it.
bool bIndivisible(const CElementOOXML& enfant, INoeudDocument& noeud) {
    const CElementOOXML* porteur = pclPorteurDansRun(*noeud.pclGetElement());
    const CElementOOXML* run = porteur ? porteur->pclGetParent() : nullptr;
    return !run || (run != &enfant && !bSousDesEnveloppes(*run, enfant));
}

/// Cuts the wrappers that hold a place, from the innermost out, so that the place falls in the paragraph: what follows
/// it goes into a copy of each wrapper, which follows the wrapper and keeps its properties, the data of a custom XML
/// element or of a smart tag that both halves mark out. A wrapper that the place starts or ends is not cut.
STPlace CoupeEnveloppes(CJournalEdition& journal, STPlace place, const CElementW_p& paragraphe) {
    while (place.parent && place.parent != &paragraphe) {
        CElementOOXML& enveloppe = *place.parent;
        const std::span<const ElementPossede> enfants = enveloppe.Enfants();
        const size_t debut = !enfants.empty() && bProprietesEnveloppe(*enfants.front());
        if (place.indice > debut && place.indice < enfants.size()) {
            ElementPossede copie = enveloppe.pclClone(enveloppe.pclGetParent());
            copie->pclEn<CConteneurOOXML>()->RetireElements(debut);
            auto& suite = *journal.Insere(STPlace::ACote(enveloppe, EVoisinage::Apres), std::move(copie))
                               .pclEn<CConteneurOOXML>();
            journal.DeplaceEnfants(*enveloppe.pclEn<CConteneurOOXML>(), place.indice, suite);
        }
        place = STPlace::ACote(enveloppe, place.indice <= debut ? EVoisinage::Avant : EVoisinage::Apres);
    }
    return place;
}

INoeudTexte* pclPremierTexte(CElementW_p& paragraphe) {
    struct CVisiteurPremierTexte final : IVisiteurDocument {
        INoeudTexte* trouve = nullptr;
        EVisite nTexte(INoeudTexte& texte) override {
            trouve = &texte;
            return EVisite::Arrete;
        }
        EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }
    } visiteur;
    paragraphe.nAccepteVisiteur(visiteur);
    return visiteur.trouve;
}

}  // namespace

INoeudParagraphe CElementW_p::pclGetNoeud() {
    return INoeudParagraphe(*this);
}

std::optional<STPlace> INoeudParagraphe::OuvrePlace(CJournalEdition& journal, Noeud noeud, EVoisinage cote) {
    if (!noeud) return cote == Avant ? STPlace{&m_paragraphe, 0} : STPlace::EnFin(m_paragraphe);
    CElementOOXML& element = *noeud->pclGetElement();
    if (!element.bEstAttache()) return std::nullopt;
    if (CElementOOXML* porteur = pclPorteurDansRun(element)) {
        if (!porteur->pclGetParent()->bEstAttache()) return std::nullopt;
        return OuvrePlaceACote(journal, *porteur, cote);
    }
    // A node may also be a bookmark mark that stands among the blocks.
    return pclEnfantContenant(m_paragraphe, element) ? STPlace::ACote(element, cote) : STPlace::EnFin(m_paragraphe);
}

STEdition<INoeudTexte> INoeudParagraphe::pclInsereRun(Noeud noeud, EVoisinage cote, EContenuRun contenu,
                                                      bool bCopieFormat) {
    CJournalEdition journal;
    const std::optional<STPlace> place = OuvrePlace(journal, noeud, cote);
    if (!place) return {};
    INoeudTexte& nouveau = InsereRun(journal, *place, contenu);
    if (contenu == EContenuRun::Texte && bCopieFormat) {
        // As the mark's sources store them: a theme font or colour stays the theme's. What the run takes from its
        // paragraph's style anyway is not written again as its own.
        const SourcesCaractere place = SourcesNouveauRun(*nouveau.pclGetElement());
        const Ref<IRestauration> proprietes = nouveau.pclAssureProprietesRun();
        CopieFormatEnregistre(*pclGetProprietesRunDirectes(nouveau), m_paragraphe, &place);
        // A run that takes everything from where it stands is written without properties.
        if (proprietes && !pclGetProprietesRunDirectes(nouveau)->nGetPresence()) proprietes->Restaure();
    }
    return journal.Resultat(nouveau);
}

STEdition<CElementW_t> INoeudParagraphe::pclInsereTexte(Noeud noeud, EVoisinage cote, bool bCopieFormat) {
    auto [restauration, texte] = pclInsereRun(noeud, cote, EContenuRun::Texte, bCopieFormat);
    return {std::move(restauration), static_cast<CElementW_t*>(texte)};
}

STEdition<INoeudTexte> INoeudParagraphe::pclAjouteRunTexte(INoeudDocument& conteneur, EGenreTexte genre) {
    if (genre != EGenreTexte::Texte && genre != EGenreTexte::Tabulation) return {};
    return pclAjouteRun(conteneur, genre == EGenreTexte::Texte ? EContenuRun::Texte : EContenuRun::Tabulation);
}

STEdition<INoeudTexte> INoeudParagraphe::pclAjouteRun(INoeudDocument& conteneur, EContenuRun contenu) {
    auto* liste = conteneur.pclGetElement()->pclEn<CConteneurOOXML>();
    if (!liste) return {};
    CJournalEdition journal;
    return journal.Resultat(InsereRun(journal, STPlace::EnFin(*liste), contenu));
}

Ref<IRestauration> INoeudParagraphe::pclDeplaceDansNouveauRun(INoeudDocument& noeud) {
    CJournalEdition journal;
    CElementOOXML* porteur = pclPorteurDansRun(*noeud.pclGetElement());
    if (porteur) DeplaceDansNouveauRun(journal, *porteur, STPlace::EnFin(m_paragraphe));
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclAjouteObjet(INoeudDocument& noeud) {
    return noeud.pclEnTexte() || noeud.pclEnObjetDessin() ? pclDeplaceDansNouveauRun(noeud) : nullptr;
}

Ref<IRestauration> INoeudParagraphe::pclDeplaceObjet(Noeud noeud, EVoisinage cote, INoeudDocument& objet) {
    CElementOOXML* porteur = objet.pclEnObjetDessin() ? pclPorteurDansRun(*objet.pclGetElement()) : nullptr;
    // An object cannot go into its own text box.
    if (!porteur || pclEnfantContenant(*porteur, m_paragraphe)) return nullptr;
    CJournalEdition journal;
    const std::optional<STPlace> place = OuvrePlace(journal, noeud, cote);
    if (!place) return nullptr;
    DeplaceDansNouveauRun(journal, *porteur, *place);
    return journal.pclRestauration();
}

Ref<IRestauration> INoeudParagraphe::pclDeplaceVersParagrapheSuivant(INoeudDocument& noeud) {
    CElementW_p* suivant = m_paragraphe.pclGetParagrapheSuivant();
    CElementOOXML& element = *noeud.pclGetElement();
    if (!suivant || !element.bEstAttache()) return nullptr;
    CJournalEdition journal;
    if (CElementOOXML* porteur = pclPorteurDansRun(element)) {
        DeplaceDansNouveauRun(journal, *porteur, {suivant, 0});
    } else {
        journal.Deplace(element, {suivant, 0});
    }
    return journal.pclRestauration();
}

CElementOOXML* INoeudParagraphe::pclInsecableAutour(Noeud noeud) const {
    CElementOOXML* enfant = noeud ? pclEnfantContenant(m_paragraphe, *noeud->pclGetElement()) : nullptr;
    return enfant && enfant != noeud->pclGetElement() && bIndivisible(*enfant, *noeud) ? enfant : nullptr;
}

STScission INoeudParagraphe::pclScinde(Noeud noeud, EVoisinage cote) {
    CElementOOXML* enfant = noeud ? pclEnfantContenant(m_paragraphe, *noeud->pclGetElement()) : nullptr;
    if (!m_paragraphe.bEstAttache() || (noeud && !enfant)) return {};
    CJournalEdition journal;
    const bool bInsecable = enfant && bIndivisible(*enfant, *noeud);
    std::optional<STPlace> coupure = bInsecable ? STPlace::ACote(*enfant, cote) : OuvrePlace(journal, noeud, cote);
    if (coupure && !bInsecable) coupure = CoupeEnveloppes(journal, *coupure, m_paragraphe);
    if (!coupure || coupure->parent != &m_paragraphe) {
        journal.Annule();
        return {};
    }
    CElementW_p& suite = ProlongeParagraphe(journal, m_paragraphe);
    journal.DeplaceEnfants(m_paragraphe, coupure->indice, suite);
    return {journal.Resultat(suite), pclPremierTexte(suite), bInsecable && enfant != noeud->pclGetElement()};
}

Ref<IRestauration> INoeudParagraphe::pclAbsorbeParagraphe(IParagrapheDocument& autre) {
    if (&autre == &m_paragraphe || pclEnfantContenant(autre, m_paragraphe)) return nullptr;
    CJournalEdition journal;
    const bool bMemeConteneur = autre.pclGetParent() == m_paragraphe.pclGetParent();
    if (autre.proprietes) {
        // Within one content control, the end of a section stays in the same block of the body.
        const bool bChangeDeBloc = !bMemeConteneur || autre.pclGetParent() == autre.pclGetCorpsEnglobant();
        SupprimeSections(journal, m_paragraphe);
        if (bChangeDeBloc) RetireMarquesSection(journal, autre);
        if (m_paragraphe.proprietes) journal.Retire(*m_paragraphe.proprietes);
        journal.Deplace(*autre.proprietes, STPlace::Champ(m_paragraphe));
        if (bChangeDeBloc) AccueilleSections(journal, m_paragraphe);
    }
    journal.DeplaceEnfants(autre, 0, m_paragraphe);
    if (bMemeConteneur || pclParagrapheVoisin(autre, Apres)) journal.Retire(autre);
    return journal.pclRestauration();
}

}  // namespace zo
