// ooxml/wordml/editing/story_edits.cpp: inserting, joining and removing blocks.
#include "ooxml/wordml/editing/story_edits.h"

#include <algorithm>

#include "ooxml/tree/document_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/field_deletion.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/section_edits.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

bool bEstMarqueSection(const CElementOOXML& conteneur, size_t indice) {
    const std::span<const ElementPossede> blocs = conteneur.Enfants();
    return indice < blocs.size() && blocs[indice]->nGetTypeElement() == ETypeElement::MarqueSection;
}

/// Keeps the first paragraph of what it walks, or the last.
struct CVisiteurParagrapheExtreme final : IVisiteurDocument {
    explicit CVisiteurParagrapheExtreme(bool bPremier) : m_bPremier(bPremier) {}

    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override {
        trouve = &paragraphe;
        return m_bPremier ? EVisite::Arrete : EVisite::Continue;
    }

    CElementW_p* trouve = nullptr;

private:
    const bool m_bPremier;
};

/// The nearest paragraph that is, or lies in, a sibling on one side of an element.
CElementW_p* pclParagrapheChezLesVoisins(const CElementOOXML& element, EVoisinage sens) {
    const std::span<const ElementPossede> voisins = element.pclGetParent()->Enfants();
    const ptrdiff_t pas = sens == EVoisinage::Apres ? 1 : -1;
    CVisiteurParagrapheExtreme visiteur(sens == EVoisinage::Apres);
    for (size_t i = STPlace::De(element).indice + pas; i < voisins.size() && !visiteur.trouve; i += pas) {
        voisins[i]->vnVisiteModele2(visiteur);
    }
    return visiteur.trouve;
}

}  // namespace

std::vector<CElementOOXML*> MarquesEntre(const CElementW_p& paragraphe, const CElementW_p& suivant) {
    // From `suivant` up to the root.
    std::vector<const CElementOOXML*> niveaux{&suivant};
    while (niveaux.back()->pclGetParent()) niveaux.push_back(niveaux.back()->pclGetParent());
    std::vector<CElementOOXML*> marques;
    // Those among the children of `conteneur` from `debut` up to its child `limite`, or to the end; none when `limite`
    // is in a field.
    const auto AjouteMarques = [&](const CElementOOXML& conteneur, size_t debut, const CElementOOXML* limite) {
        const ETypeElement type = conteneur.nGetTypeElement();
        if (type == ETypeElement::Mc_Choice || type == ETypeElement::Mc_Fallback) return;
        const std::span<const ElementPossede> enfants = conteneur.Enfants();
        const size_t fin = limite ? STPlace::De(*limite).indice : enfants.size();
        for (size_t i = debut; fin != STPlace::kChamp && i < fin; ++i) {
            if (bEstMarquePlage(*enfants[i])) marques.push_back(enfants[i].get());
        }
    };
    // Up from the paragraph to the block beside the one that holds `suivant`, those after it at each level.
    const CElementOOXML* haut = &paragraphe;
    auto commun = niveaux.end();
    while (haut->pclGetParent() && (commun = std::ranges::find(niveaux, haut->pclGetParent())) == niveaux.end()) {
        const size_t indice = STPlace::De(*haut).indice;
        if (indice != STPlace::kChamp) AjouteMarques(*haut->pclGetParent(), indice + 1, nullptr);
        haut = haut->pclGetParent();
    }
    if (commun == niveaux.end() || commun == niveaux.begin()) return {};
    const size_t indice = STPlace::De(*haut).indice;
    if (indice == STPlace::kChamp) return {};
    // Between the two, then down to `suivant`, those before it at each level.
    AjouteMarques(**commun, indice + 1, *std::prev(commun));
    for (auto niveau = std::prev(commun); niveau != niveaux.begin(); --niveau)
        AjouteMarques(**niveau, 0, *std::prev(niveau));
    return marques;
}

namespace {

/// `cible` must not end a section.
void TransmetSection(CJournalEdition& journal, CElementW_p& source, CElementW_p& cible) {
    if (CElementW_sectPr* section = source.pclGetSection()) {
        journal.Deplace(*section, STPlace::Champ(journal.Assure(cible, cible.proprietes)));
    }
}

STEdition<CElementW_tbl> InsereTableau(STPlace place, uint32_t nLignes, uint32_t nColonnes) {
    CJournalEdition journal;
    return journal.Resultat(journal.Insere(place, CreeTableau(*place.parent, nColonnes, nLignes)));
}

/// The properties of a paragraph for the one that follows it: without the end of a section, and without a tracked
/// change of them, which is the change of the paragraph that it was recorded on, by its author and its id; the new
/// paragraph has the properties in force.
struct CCopiePourLaSuite final : IObservateurClone {
    bool bAvantCloneElement(CElementOOXML*, const CElementOOXML& source) override {
        return source.nGetTypeElement() != ETypeElement::W_sectPr && source.Nom() != STNom("w:pPrChange");
    }
};

}  // namespace

CElementW_p* pclParagrapheVoisin(const CElementW_p& paragraphe, EVoisinage sens) {
    if (!paragraphe.bEstAttache()) return nullptr;
    const std::span<const ElementPossede> blocs = paragraphe.pclGetParent()->Enfants();
    const ptrdiff_t pas = sens == EVoisinage::Apres ? 1 : -1;
    for (size_t i = STPlace::De(paragraphe).indice + pas; i < blocs.size(); i += pas) {
        if (auto* voisin = blocs[i]->pclEn<CElementW_p>()) return voisin;
    }
    return nullptr;
}

CElementW_p* pclParagrapheVoisinDansHistoire(const CElementW_p& paragraphe, EVoisinage sens) {
    for (const CElementOOXML* niveau = &paragraphe; niveau->bEstAttache() && !niveau->pclEn<IConteneurHistoire>();
         niveau = niveau->pclGetParent()) {
        // The other branches of an alternative are not part of the story.
        if (niveau->pclGetParent()->nGetTypeElement() == ETypeElement::Mc_AlternateContent) continue;
        if (CElementW_p* voisin = pclParagrapheChezLesVoisins(*niveau, sens)) return voisin;
    }
    return nullptr;
}

STPlace PlaceApresBloc(const CElementOOXML& bloc) {
    STPlace place = STPlace::ACote(bloc, EVoisinage::Apres);
    if (bEstMarqueSection(*place.parent, place.indice)) ++place.indice;
    return place;
}

CElementW_p& ProlongeParagraphe(CJournalEdition& journal, CElementW_p& paragraphe) {
    CElementW_p& suite = journal.Insere(STPlace::ACote(paragraphe, EVoisinage::Apres), std::make_unique<CElementW_p>());
    if (paragraphe.proprietes) {
        CCopiePourLaSuite copie;
        suite.pclPlace(suite.proprietes, paragraphe.proprietes->pclClone(&suite, &copie));
    }
    TransmetSection(journal, paragraphe, suite);
    return suite;
}

STEdition<CElementW_p> pclCreePremierParagraphe(IConteneurHistoire& histoire) {
    CJournalEdition journal;
    const STPlace place{&histoire.Blocs(), bEstMarqueSection(histoire.Blocs(), 0) ? 1u : 0u};
    return journal.Resultat(journal.Insere(place, std::make_unique<CElementW_p>()));
}

STEdition<CElementW_p> pclInsereParagrapheApres(IParagrapheDocument& paragraphe) {
    if (!paragraphe.bEstAttache()) return {};
    CJournalEdition journal;
    return journal.Resultat(ProlongeParagraphe(journal, paragraphe));
}

Ref<IRestauration> pclFusionneParagrapheSuivant(IParagrapheDocument& paragraphe, bool bGardeProprietes) {
    if (!paragraphe.bEstAttache()) return nullptr;
    CElementW_p* suivant = pclParagrapheChezLesVoisins(paragraphe, EVoisinage::Apres);
    if (!suivant) return nullptr;

    CJournalEdition journal;
    SupprimeSections(journal, paragraphe);
    if (bGardeProprietes) {
        if (CElementW_sectPr* section = paragraphe.pclGetSection()) journal.Retire(*section);
        TransmetSection(journal, *suivant, paragraphe);
    } else {
        if (paragraphe.proprietes) journal.Retire(*paragraphe.proprietes);
        if (suivant->proprietes) journal.Deplace(*suivant->proprietes, STPlace::Champ(paragraphe));
    }
    // A mark passed over stands where the two meet: left behind, a start could come to follow its end.
    for (CElementOOXML* marque : MarquesEntre(paragraphe, *suivant))
        journal.Deplace(*marque, STPlace::EnFin(paragraphe));
    journal.DeplaceEnfants(*suivant, 0, paragraphe);
    if (suivant->pclGetParent() != paragraphe.pclGetParent()) journal.Deplace(paragraphe, STPlace::De(*suivant));
    journal.Retire(*suivant);
    return journal.pclRestauration();
}

STEdition<CElementOOXML> pclInsereCopieApres(CElementOOXML& bloc, const CElementOOXML& source, size_t* indice) {
    if (!bloc.bEstAttache()) return {};
    if (indice) *indice = STPlace::De(bloc).indice;
    CJournalEdition journal;
    CElementOOXML& copie = journal.Insere(PlaceApresBloc(bloc), source.pclClone(bloc.pclGetParent()));
    AccueilleSections(journal, copie);
    return journal.Resultat(copie);
}

STEdition<CElementW_tbl> pclInsereTableauAvant(IParagrapheDocument& paragraphe, uint32_t nLignes, uint32_t nColonnes) {
    if (!paragraphe.bEstAttache()) return {};
    return InsereTableau(STPlace::De(paragraphe), nLignes, nColonnes);
}

STEdition<CElementW_tbl> pclInsereTableauApres(IParagrapheDocument& paragraphe, uint32_t nLignes, uint32_t nColonnes) {
    if (!paragraphe.bEstAttache()) return {};
    return InsereTableau(PlaceApresBloc(paragraphe), nLignes, nColonnes);
}

Ref<IRestauration> pclSupprimeNoeud(INoeudDocument& noeud) {
    CElementOOXML& element = *noeud.pclGetElement();
    if (element.nGetTypeElement() == ETypeElement::W_tbl) return pclSupprimeBloc(element);

    CJournalEdition journal;
    if (noeud.pclEnTexte() || noeud.pclEnInstructionChamp()) {
        RetireDuRun(journal, element);
    } else if (noeud.pclEnObjetDessin()) {
        if (CElementOOXML* porteur = pclPorteurDansRun(element)) RetireDuRun(journal, *porteur);
    } else if (ICaractereChamp* caractere = noeud.pclEnCaractereChamp()) {
        SupprimeChamp(journal, *caractere);
    } else if (noeud.pclEnHyperlien() || element.nGetTypeElement() == ETypeElement::W_fldSimple) {
        RetireDuParagraphe(journal, element);
    } else if (noeud.pclEnSignet()) {
        journal.Retire(element);
    }
    return journal.pclRestauration();
}

Ref<IRestauration> pclSupprimeBloc(CElementOOXML& bloc) {
    CJournalEdition journal;
    SupprimeSections(journal, bloc);
    journal.Retire(bloc);
    return journal.pclRestauration();
}

}  // namespace zo
