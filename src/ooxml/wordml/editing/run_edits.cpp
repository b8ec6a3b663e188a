// ooxml/wordml/editing/run_edits.cpp: splitting runs, and the edits that run content offers.
#include "ooxml/wordml/editing/run_edits.h"

#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {
namespace {

CElementW_r& RunDe(const CElementOOXML& contenu) {
    return *contenu.pclGetParent()->pclEn<CElementW_r>();
}

/// The same as `pclPorteurDansRun`, provided that the run is still in a list.
CElementOOXML* pclPorteurEnPlace(CElementOOXML& element) {
    CElementOOXML* porteur = pclPorteurDansRun(element);
    return porteur && RunDe(*porteur).bEstAttache() ? porteur : nullptr;
}

std::unique_ptr<CElementW_r> pclCreeRunSemblable(const CElementW_r& modele) {
    auto run = std::make_unique<CElementW_r>();
    if (modele.proprietes) run->pclPlace(run->proprietes, modele.proprietes->pclClone(run.get()));
    return run;
}

/// A wrapper, or the content control whose content this is: what marks out runs of a paragraph and counts no
/// character of its own.
CElementOOXML* pclEnglobantSansMarque(CElementOOXML& element) {
    if (element.pclEn<CElementEnveloppe>()) return &element;
    CElementOOXML* controle = element.pclEn<CElementW_sdtContent>() ? element.pclGetParent() : nullptr;
    return controle && controle->pclEn<CElementW_sdt>() ? controle : nullptr;
}

/// What holds the runs that it marks out; null for a control that has no content.
CElementOOXML* pclContenuDe(CElementOOXML& englobant) {
    auto* controle = englobant.pclEn<CElementW_sdt>();
    return controle ? controle->pclChercheEnfant<CElementW_sdtContent>() : &englobant;
}

/// From the run that a deletion has emptied or taken, outwards within the paragraph. No position lies within a wrapper
/// or a control that holds no character, so that no key could ever reach it again: it goes, and what it still holds,
/// which counts no character (bookmark and proofing marks, a run left with a rendered page break or nothing), takes
/// its place, where it stood among the characters. A link that holds nothing shows as a mark of its own, and a simple
/// field as its code; they go only with a field that goes whole.
void RetireEnglobantsVides(CJournalEdition& journal, CElementOOXML* conteneur, EEnglobantsVides englobants) {
    while (conteneur && conteneur->bEstAttache() && !conteneur->pclEn<CElementW_p>()) {
        const ETypeElement type = conteneur->nGetTypeElement();
        const bool bMarque = type == ETypeElement::W_hyperlink || type == ETypeElement::W_fldSimple;
        if (bMarque && englobants == EEnglobantsVides::AvecLiensEtChampsSimples) {
            if (!conteneur->Enfants().empty()) return;
            journal.Retire(*std::exchange(conteneur, conteneur->pclGetParent()));
            continue;
        }
        CElementOOXML* englobant = pclEnglobantSansMarque(*conteneur);
        CElementOOXML* contenu = englobant ? pclContenuDe(*englobant) : nullptr;
        if (!contenu) {
            conteneur = conteneur->pclGetParent();
            continue;
        }
        if (contenu->nGetLongueur() > 0) return;
        while (!contenu->Enfants().empty()) {
            journal.Deplace(*contenu->Enfants().front(), STPlace::ACote(*englobant, EVoisinage::Avant));
        }
        conteneur = englobant->pclGetParent();
        journal.Retire(*englobant);
    }
}

}  // namespace

CElementOOXML* pclPorteurDansRun(CElementOOXML& element) {
    for (CElementOOXML* niveau = &element; niveau->bEstAttache(); niveau = niveau->pclGetParent()) {
        if (niveau->pclEn<CElementW_p>()) break;
        if (niveau->pclGetParent()->pclEn<CElementW_r>()) return niveau;
    }
    return nullptr;
}

std::unique_ptr<CElementW_r> pclCreeRun(ElementPossede contenu) {
    auto run = std::make_unique<CElementW_r>();
    run->AjouteEnFin(std::move(contenu));
    return run;
}

CElementW_r& pclSepareRun(CJournalEdition& journal, CElementW_r& run, size_t indice) {
    CElementW_r& suite = journal.Insere(STPlace::ACote(run, EVoisinage::Apres), pclCreeRunSemblable(run));
    journal.DeplaceEnfants(run, indice, suite);
    return suite;
}

STPlace OuvrePlaceACote(CJournalEdition& journal, CElementOOXML& contenu, EVoisinage cote) {
    CElementW_r& run = RunDe(contenu);
    const size_t coupure = STPlace::ACote(contenu, cote).indice;
    if (coupure == 0) return STPlace::De(run);
    if (coupure < run.nGetNombreEnfants()) pclSepareRun(journal, run, coupure);
    return STPlace::ACote(run, EVoisinage::Apres);
}

CElementW_r* pclIsoleDansSonRun(CJournalEdition& journal, CElementOOXML& contenu) {
    if (!contenu.pclGetParent() || !contenu.pclGetParent()->pclEn<CElementW_r>()) return nullptr;
    OuvrePlaceACote(journal, contenu, EVoisinage::Apres);
    OuvrePlaceACote(journal, contenu, EVoisinage::Avant);
    return &RunDe(contenu);
}

void RetireDuRun(CJournalEdition& journal, CElementOOXML& contenu, EEnglobantsVides englobants) {
    CElementW_r* run = contenu.bEstAttache() ? contenu.pclGetParent()->pclEn<CElementW_r>() : nullptr;
    CElementOOXML& retire = run && run->nGetNombreEnfants() == 1 ? *run : contenu;
    // The run that goes, or the one that is left, which may show nothing more, as with only a rendered page break.
    CElementW_r* touche = retire.pclEn<CElementW_r>() ? retire.pclEn<CElementW_r>() : run;
    CElementOOXML* parent = touche && touche->bEstAttache() ? touche->pclGetParent() : nullptr;
    journal.Retire(retire);
    if (parent && (&retire == touche || touche->nGetLongueur() == 0))
        RetireEnglobantsVides(journal, parent, englobants);
}

void RetireDuParagraphe(CJournalEdition& journal, CElementOOXML& element) {
    CElementOOXML* parent = element.bEstAttache() ? element.pclGetParent() : nullptr;
    journal.Retire(element);
    RetireEnglobantsVides(journal, parent, EEnglobantsVides::SansMarque);
}

Ref<IRestauration> IEditionRun::pclAssureProprietesRun() {
    CJournalEdition journal;
    if (auto* run = pclChercheAncetre<CElementW_r>()) journal.Assure(*run, run->proprietes);
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_t::pclSetTexte(CXString texte) {
    // Swapping the texts undoes the change, and redoes it when restored again.
    auto restauration = CreeRestaurationRepetable(*this, [texte = std::move(texte)](CElementW_t& element) mutable {
        element.vSetTexte(std::exchange(texte, element.GetTexte()));
    });
    restauration->Restaure();
    return restauration;
}

STEdition<CElementW_t> CElementW_t::pclScindeTexte(uint32_t position, IParagrapheDocument* cible) {
    CElementOOXML* porteur = pclPorteurEnPlace(*this);
    if (!porteur) return {};
    const CXString entier = GetTexte();
    const size_t coupure = std::min<size_t>(position, entier.size());

    // All that the split takes is had before the text is cut, so that memory which runs out loses none of it.
    auto suite = std::make_unique<CElementW_t>(entier.Vue().substr(coupure));
    CJournalEdition journal;
    const STPlace place = cible ? STPlace::EnFin(*cible) : OuvrePlaceACote(journal, *porteur, EVoisinage::Apres);
    CElementW_r& run =
        journal.Insere(place, cible ? std::make_unique<CElementW_r>() : pclCreeRunSemblable(RunDe(*porteur)));
    run.PrevoitEnfants(1);
    // The cut is noted before the second half is attached: one that cannot be noted is undone at once, and the
    // journal takes the new run out again, so that no half is ever without the record that joins it back.
    journal.Ajoute(pclSetTexte(entier.Vue().substr(0, coupure)));
    return journal.Resultat(run.AjouteEnFin(std::move(suite)));
}

Ref<IRestauration> CElementW_fldChar::pclInsereSeparateur(const ICaractereChamp* debut) {
    CElementOOXML* porteur = pclPorteurEnPlace(*this);
    if (!porteur) return nullptr;
    CJournalEdition journal;
    auto separateur = std::make_unique<CElementW_fldChar>(EGenreCaractereChamp::Separateur);
    if (debut && debut->pclGetParent() == pclGetParent()) {
        journal.Insere(STPlace::De(*this), std::move(separateur));
    } else {
        // Just before this character, its run split there if need be: in front of its whole run, an instruction that
        // the run holds before the character would come to stand in the result.
        journal.Insere(OuvrePlaceACote(journal, *porteur, EVoisinage::Avant), pclCreeRun(std::move(separateur)));
    }
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_fldSimple::pclAssureProprietesRun() {
    CJournalEdition journal;
    for (CElementW_r* run : RunsDuResultat()) journal.Assure(*run, run->proprietes);
    return journal.pclRestauration();
}

}  // namespace zo
