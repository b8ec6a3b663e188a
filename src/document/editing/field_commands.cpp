// document/editing/field_commands.cpp: insertions at a given node, and the change of an instruction.
#include "document/editing/field_commands.h"

#include "document/editing/steps/insertion_point.h"
#include "document/editing/steps/measure.h"
#include "document/undo/preserved_field.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"

namespace zo {

bool CCommandeAuNoeud::Applique() {
    CElementOOXML* element = m_noeud.pclRetrouve();
    const auto debut = element ? Histoire().piGetRacineHistoire()->PositionDe(*element) : std::nullopt;
    IParagrapheDocument* paragraphe = debut ? element->pclChercheAncetre<CElementW_p>() : nullptr;
    if (!paragraphe) return false;
    const uint32_t position = *debut + nDecalage(*element);
    const CMesureHistoire mesure(Histoire());
    const auto [restauration, insere] = Insere(*paragraphe, *element->pclGetInterfaceModele());
    if (!Garde(restauration)) return false;
    m_insere = insere;
    SignaleTexte(position, 0, mesure.nDelta());
    return true;
}

CCommandeInsereChampTexte::CCommandeInsereChampTexte(IDocument& histoire, INoeudDocument& avant,
                                                     std::u16string_view texte, const IFormatCaractereResolu* format,
                                                     bool bSansFormat)
    : CCommandeAuNoeud(histoire, avant), m_sTexte(texte), m_bSansFormat(bSansFormat) {
    if (format) m_format.emplace(*format);
}

// What follows an insertion is made under the journal of its record, which takes the new run out again when memory runs
// out there.

STEdition<CElementOOXML> CCommandeInsereChampTexte::Insere(IParagrapheDocument& paragraphe, INoeudDocument& avant) {
    CJournalEdition journal;
    const auto [restauration, texte] =
        paragraphe.pclGetNoeud().pclInsereTexteAvantFormat(&avant, !m_format && !m_bSansFormat);
    if (!texte) return {};
    journal.Ajoute(restauration);
    texte->vSetTexte(m_sTexte);
    if (m_format) {
        texte->pclAssureProprietesRun();
        texte->CopieDepuisFormatEffectif(*m_format);
    }
    return journal.Resultat<CElementOOXML>(*texte);
}

STEdition<CElementOOXML> CCommandeInsereChampCode::Insere(IParagrapheDocument& paragraphe, INoeudDocument& conteneur) {
    CJournalEdition journal;
    const auto [restauration, contenu] = paragraphe.pclGetNoeud().pclAjouteRunTexte(conteneur, m_eGenre);
    if (!contenu) return {};
    journal.Ajoute(restauration);
    if (auto* texte = contenu->pclEn<CElementW_t>()) texte->vSetTexte(m_sTexte);
    return journal.Resultat<CElementOOXML>(*contenu);
}

STEdition<CElementOOXML> CCommandeMarqueTexteTdm::Insere(IParagrapheDocument& paragraphe, INoeudDocument& texte) {
    CJournalEdition journal;
    INoeudDocument* insere = pclConstruitContenu(journal, paragraphe, &texte, EVoisinage::Apres, *m_contenu);
    return insere ? journal.Resultat(*insere->pclGetElement()) : STEdition<CElementOOXML>();
}

STEdition<CElementOOXML> CCommandeResultatLien::Insere(IParagrapheDocument& paragraphe, INoeudDocument& lien) {
    const STScission suite = paragraphe.pclGetNoeud().pclScindeApres(&lien);
    return {suite.restauration, suite.element};
}

CCommandeCodeChamp::CCommandeCodeChamp(IDocument& histoire, std::span<IInstructionChamp* const> morceaux,
                                       std::u16string_view texte)
    : CCommandeEdition(histoire), m_morceaux(morceaux.begin(), morceaux.end()), m_sTexte(texte) {}

CCommandeCodeChamp::CCommandeCodeChamp(IDocument& histoire, IChampSimple& champ, std::u16string_view texte)
    : CCommandeEdition(histoire), m_champSimple(champ), m_sTexte(texte) {}

bool CCommandeCodeChamp::Applique() {
    IChampSimple* champ = m_champSimple.get();
    return champ ? bChangeChampSimple(*champ) : bChangeMorceaux();
}

bool CCommandeCodeChamp::bChangeChampSimple(IChampSimple& champ) {
    const auto debut = Histoire().piGetRacineHistoire()->PositionDe(champ);
    if (!debut) return false;
    Signale(*debut, champ.nGetLongueur());
    Garde(pclPreserveValeur(champ, &IChampSimple::instruction));
    champ.instruction = m_sTexte;
    return true;
}

bool CCommandeCodeChamp::bChangeMorceaux() {
    // All are found before the first removal moves the others.
    std::vector<IInstructionChamp*> morceaux;
    for (TRepere<IInstructionChamp>& repere : m_morceaux) {
        if (IInstructionChamp* morceau = repere.get()) morceaux.push_back(morceau);
    }
    const auto debut = morceaux.empty() ? std::nullopt : Histoire().piGetRacineHistoire()->PositionDe(*morceaux[0]);
    if (!debut) return false;
    Signale(*debut, 1);
    IInstructionChamp& premier = *morceaux[0];
    Garde(
        CreeRestauration(premier, [ancien = premier.GetTexte()](IInstructionChamp& meme) { meme.vSetTexte(ancien); }));
    premier.vSetTexte(m_sTexte);
    for (IInstructionChamp* autre : std::span(morceaux).subspan(1)) Garde(pclSupprimeNoeud(*autre));
    return true;
}

}  // namespace zo
