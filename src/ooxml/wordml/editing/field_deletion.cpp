// ooxml/wordml/editing/field_deletion.cpp: finding the extent of a field, then removing it.
#include "ooxml/wordml/editing/field_deletion.h"

#include <algorithm>

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/wrapper.h"

namespace zo {
namespace {

/// The contents of runs, and the runs that have none.
using Morceaux = std::vector<CElementOOXML*>;

void AjouteMorceaux(const CElementOOXML& conteneur, Morceaux& morceaux) {
    for (const ElementPossede& enfant : conteneur.Enfants()) {
        if (bEnglobeDesRuns(*enfant)) AjouteMorceaux(*enfant, morceaux);
        if (!enfant->pclEn<CElementW_r>()) continue;
        if (enfant->Enfants().empty()) morceaux.push_back(enfant.get());
        for (const ElementPossede& contenu : enfant->Enfants()) morceaux.push_back(contenu.get());
    }
}

/// What lies beyond a character on one side, up to and with the character that bounds its field there. Empty when there
/// is no such bound.
Morceaux MorceauxJusquALaBorne(ICaractereChamp& depart, EVoisinage sens) {
    using enum EGenreCaractereChamp;
    const auto [ouvrant, fermant] = sens == EVoisinage::Apres ? std::pair(Debut, Fin) : std::pair(Fin, Debut);
    Morceaux parcourus;
    int32_t profondeur = 0;
    for (CElementW_p* ici = depart.pclGetParagraphe(); ici; ici = pclParagrapheVoisinDansHistoire(*ici, sens)) {
        Morceaux morceaux;
        AjouteMorceaux(*ici, morceaux);
        if (sens == EVoisinage::Avant) std::ranges::reverse(morceaux);
        for (CElementOOXML* morceau : morceaux) {
            if (profondeur == 0) {
                profondeur = morceau == &depart;
                continue;
            }
            parcourus.push_back(morceau);
            const auto* caractere = morceau->pclEn<CElementW_fldChar>();
            if (caractere && caractere->genre == ouvrant) ++profondeur;
            if (caractere && caractere->genre == fermant && --profondeur == 0) return parcourus;
        }
        if (profondeur == 0) break;
    }
    return {};
}

ICaractereChamp* pclDebutDuChamp(ICaractereChamp& caractere) {
    if (caractere.genre == EGenreCaractereChamp::Debut) return &caractere;
    const Morceaux avant = MorceauxJusquALaBorne(caractere, EVoisinage::Avant);
    return avant.empty() ? nullptr : avant.back()->pclEn<CElementW_fldChar>();
}

void RetireMorceau(CJournalEdition& journal, CElementOOXML& morceau) {
    RetireDuRun(journal, morceau, EEnglobantsVides::AvecLiensEtChampsSimples);
}

/// The containers of the paragraphs where a field begins and ends. A table or a content control that the field holds
/// whole is passed over, and stays with all that it holds: only the paragraphs of these containers are the field's.
struct STConteneursChamp {
    const CElementOOXML* debut = nullptr;
    const CElementOOXML* fin = nullptr;

    bool bTient(const CElementW_p* paragraphe) const {
        const CElementOOXML* conteneur = paragraphe ? paragraphe->pclGetParent() : nullptr;
        return conteneur && (conteneur == debut || conteneur == fin);
    }
};

void RetireParagraphesVides(CJournalEdition& journal, CElementW_p& premier, const CElementW_p& dernier,
                            const STFinChamp& fin, const STConteneursChamp& conteneurs) {
    const bool bGarde = fin.paragraphe == EParagrapheDeFin::Garde;
    // A paragraph that stays before the last one keeps a mark in the place of the one that follows the field. The one
    // where the field begins stays when the range starts with the field, as the new text goes there: were it to go,
    // the text would land beyond it, in a table or a content control that the field holds.
    bool bUnResteAvant = false;
    for (CElementW_p* ici = &premier; ici;) {
        CElementW_p& paragraphe = *ici;
        const bool bDernier = ici == &dernier;
        ici = bDernier ? nullptr : pclParagrapheVoisinDansHistoire(paragraphe, EVoisinage::Apres);
        if (!conteneurs.bTient(&paragraphe)) continue;
        const bool bReste = bGarde && ((&paragraphe == &premier && fin.bOuvreLaPlage) || (bDernier && !bUnResteAvant));
        const bool bInutile = !bReste && paragraphe.Enfants().empty() && !paragraphe.pclGetSection();
        if (bInutile && pclParagrapheVoisin(paragraphe, EVoisinage::Apres)) {
            journal.Retire(paragraphe);
        } else {
            bUnResteAvant = true;
        }
    }
}

/// The marks that a removal of a range takes with a field that spans paragraphs: those between its first paragraph
/// and its last one join them, when nothing else stands between them once the emptied ones have gone. A table, a
/// content control or the end of a section keeps them apart, and the marks stay.
CElementW_p* pclJointLesParagraphes(CJournalEdition& journal, CElementW_p& premier, CElementW_p& dernier,
                                    const STConteneursChamp& conteneurs) {
    for (CElementW_p* ici = pclParagrapheVoisinDansHistoire(premier, EVoisinage::Apres); ici && ici != &dernier;) {
        CElementW_p& paragraphe = *ici;
        ici = pclParagrapheVoisinDansHistoire(paragraphe, EVoisinage::Apres);
        if (!conteneurs.bTient(&paragraphe)) continue;
        const bool bInutile = paragraphe.Enfants().empty() && !paragraphe.pclGetSection();
        if (bInutile && pclParagrapheVoisin(paragraphe, EVoisinage::Apres)) journal.Retire(paragraphe);
    }
    if (premier.pclGetSection() || premier.pclGetParagrapheSuivant() != &dernier) return nullptr;
    // As for a range that joins two paragraphs from the middle of the first: the first keeps its properties, unless
    // the last has its own.
    journal.Ajoute(pclFusionneParagrapheSuivant(premier, !dernier.proprietes));
    return &premier;
}

}  // namespace

bool bEnglobeDesRuns(const CElementOOXML& element) {
    const ETypeElement type = element.nGetTypeElement();
    return type == ETypeElement::W_hyperlink || type == ETypeElement::W_fldSimple || bEstEnveloppe(element);
}

STJonctionChamp SupprimeChamp(CJournalEdition& journal, ICaractereChamp& caractere, const STFinChamp& fin) {
    ICaractereChamp* debut = pclDebutDuChamp(caractere);
    const Morceaux suite = debut ? MorceauxJusquALaBorne(*debut, EVoisinage::Apres) : Morceaux();
    if (suite.empty()) {
        RetireDuRun(journal, caractere);
        return {};
    }

    CElementW_p& premier = *debut->pclGetParagraphe();
    CElementW_p& dernier = *suite.back()->pclChercheAncetre<CElementW_p>();
    const STConteneursChamp conteneurs{premier.pclGetParent(), dernier.pclGetParent()};
    RetireMorceau(journal, *debut);
    for (CElementOOXML* morceau : suite) {
        if (conteneurs.bTient(morceau->pclChercheAncetre<CElementW_p>())) RetireMorceau(journal, *morceau);
    }
    if (fin.paragraphe == EParagrapheDeFin::Garde && &premier != &dernier) {
        if (CElementW_p* joint = pclJointLesParagraphes(journal, premier, dernier, conteneurs))
            return {&dernier, joint};
    }
    RetireParagraphesVides(journal, premier, dernier, fin, conteneurs);
    return {};
}

}  // namespace zo
