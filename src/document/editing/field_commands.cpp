// document/editing/field_commands.cpp: insertions at a given node, and the change of an instruction.
#include "document/editing/field_commands.h"

#include "document/editing/run_chunks.h"
#include "document/editing/steps/insertion_point.h"
#include "document/editing/steps/measure.h"
#include "document/undo/preserved_field.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/formatting/run_walk.h"

namespace zo {

// The order matters: the node's place and the story's measure are taken before the insertion,
// since both change with it. Derived commands supply only the offset and the insertion; finding
// the node, keeping the undo record and reporting the change are done here. A node that is not
// found or lies in no paragraph makes the command fail with nothing changed.
bool CCommandeAuNoeud::Applique() {
    CElementOOXML* element = m_noeud.pclRetrouve();
    const auto debut = element ? Histoire().piGetRacineHistoire()->PositionDe(*element) : std::nullopt;
    IParagrapheDocument* paragraphe = debut ? element->pclChercheAncetre<CElementW_p>() : nullptr;
    if (!paragraphe) return false;
    // For a node at 10 that is 6 long, the default offset gives 16, just after it; an insertion
    // before it gives 10, and one at the end of a link or simple field gives 15, ahead of its last
    // position.
    const uint32_t position = *debut + nDecalage(*element);
    const CMesureHistoire mesure(Histoire());
    const auto [restauration, insere] = Insere(*paragraphe, *element->pclGetInterfaceModele());
    // A null record means that nothing was inserted: the command fails before it reports a change
    // or replaces m_insere.
    if (!Garde(restauration)) return false;
    m_insere = insere;
    SignaleTexte(position, 0, mesure.nDelta());
    return true;
}

namespace {

/// Makes a run for each piece of a text through `insere`, which answers the run of a content, filled, or null when it
/// is refused. The answer is the last run; null when one was refused.
template <class Insertion>
INoeudTexte* pclInsereMorceaux(std::u16string_view texte, Insertion insere) {
    // An empty text still makes one text run: the loop would make none, and its null answer would
    // pass for a refusal.
    if (texte.empty()) return insere(EContenuRun::Texte, texte);
    INoeudTexte* dernier = nullptr;
    // There is no step here because LitMorceauRun takes each piece off the front of `reste`.
    for (std::u16string_view reste = texte; !reste.empty();) {
        const STMorceauRun morceau = LitMorceauRun(reste);
        const EContenuRun contenu = morceau.contenu.value_or(EContenuRun::SautLigne);
        if (contenu == EContenuRun::Texte && morceau.texte.empty()) continue;
        dernier = insere(contenu, morceau.texte);
        // The runs already made stay in place; the caller's journal has to take them out.
        if (!dernier) return nullptr;
    }
    return dernier;
}

// Only the properties that the source's presence names are copied, so those it leaves unset stay
// unset in the copy.
std::unique_ptr<CElementW_rPr> pclCopieProprietes(const CElementW_rPr& source) {
    auto copie = std::make_unique<CElementW_rPr>();
    FusionneFormatCaractere(*copie, source.nGetPresence(), source);
    return copie;
}

}  // namespace

// A given format wins over `bSansFormat`, which counts only when `format` is null: it then decides
// between the paragraph mark's format and none.
CCommandeInsereChampTexte::CCommandeInsereChampTexte(IDocument& histoire, INoeudDocument& avant,
                                                     std::u16string_view texte, const IFormatCaractereResolu* format,
                                                     bool bSansFormat)
    : CCommandeAuNoeud(histoire, avant), m_sTexte(texte), m_bFormatMarque(!format && !bSansFormat) {
    if (!format) return;
    m_proprietes = std::make_unique<CElementW_rPr>();
    const CElementOOXML* voisin = avant.pclGetElement();
    const SourcesCaractere place = voisin ? SourcesNouveauRun(*voisin) : SourcesCaractere{};
    CopieFormatEnregistre(*m_proprietes, *format, voisin ? &place : nullptr);
    // A run that takes everything from where it stands is written without properties, as the one it replaces was.
    if (!m_proprietes->nGetPresence()) m_proprietes.reset();
}

// m_bFormatMarque keeps its default of false here, so null properties mean a run without format,
// not one with that of the paragraph mark.
CCommandeInsereChampTexte::CCommandeInsereChampTexte(IDocument& histoire, INoeudDocument& avant,
                                                     std::u16string_view texte, const CElementW_rPr* proprietes)
    : CCommandeAuNoeud(histoire, avant),
      m_sTexte(texte),
      m_proprietes(proprietes ? pclCopieProprietes(*proprietes) : nullptr) {}

// What follows an insertion is made under the journal of its record, which takes the new runs out again when memory
// runs out there.

STEdition<CElementOOXML> CCommandeInsereChampTexte::Insere(IParagrapheDocument& paragraphe, INoeudDocument& avant) {
    CJournalEdition journal;
    // Each run goes just before the same node, so the pieces keep their order: "a", a tab and "b"
    // end up as a, tab, b, node, and the last run made is the one next to the node.
    INoeudTexte* dernier = pclInsereMorceaux(m_sTexte.Vue(), [&](EContenuRun contenu, std::u16string_view texte) {
        const auto [restauration, run] =
            paragraphe.pclGetNoeud().pclInsereRun(&avant, EVoisinage::Avant, contenu, m_bFormatMarque);
        if (!run) return run;
        journal.Ajoute(restauration);
        // A run made for a tab or a break holds no text element, and its piece of text is not
        // used.
        if (auto* morceau = run->pclEn<CElementW_t>()) morceau->vSetTexte(texte);
        if (m_proprietes) {
            // The properties must exist before the merge, which dereferences them.
            run->pclAssureProprietesRun();
            FusionneFormatCaractere(*pclGetProprietesRunDirectes(*run), m_proprietes->nGetPresence(), *m_proprietes);
        }
        return run;
    });
    if (!dernier) {
        // One refused piece takes back the runs made before it, and the empty result makes
        // Applique fail.
        journal.Annule();
        return {};
    }
    return journal.Resultat<CElementOOXML>(*dernier);
}

STEdition<CElementOOXML> CCommandeInsereChampCode::Insere(IParagrapheDocument& paragraphe, INoeudDocument& conteneur) {
    CJournalEdition journal;
    const auto ajoute = [&](EContenuRun contenu, std::u16string_view texte) {
        const auto [restauration, run] = paragraphe.pclGetNoeud().pclAjouteRun(conteneur, contenu);
        if (!run) return run;
        journal.Ajoute(restauration);
        if (auto* morceau = run->pclEn<CElementW_t>()) morceau->vSetTexte(texte);
        return run;
    };
    // A tab ignores m_sTexte. A kind other than tab or text gives null, and so ends as a refusal
    // does.
    INoeudTexte* dernier = m_eGenre == EGenreTexte::Tabulation ? ajoute(EContenuRun::Tabulation, {})
                           : m_eGenre == EGenreTexte::Texte    ? pclInsereMorceaux(m_sTexte.Vue(), ajoute)
                                                               : nullptr;
    if (!dernier) {
        journal.Annule();
        return {};
    }
    return journal.Resultat<CElementOOXML>(*dernier);
}

STEdition<CElementOOXML> CCommandeMarqueTexteTdm::Insere(IParagrapheDocument& paragraphe, INoeudDocument& texte) {
    CJournalEdition journal;
    // The content goes after the text, where the default offset of the base class reports it.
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

// A simple field that is no longer found falls through to the pieces, of which that constructor
// stored none, so the command fails.
bool CCommandeCodeChamp::Applique() {
    IChampSimple* champ = m_champSimple.get();
    return champ ? bChangeChampSimple(*champ) : bChangeMorceaux();
}

bool CCommandeCodeChamp::bChangeChampSimple(IChampSimple& champ) {
    const auto debut = Histoire().piGetRacineHistoire()->PositionDe(champ);
    if (!debut) return false;
    Signale(*debut, champ.nGetLongueur());
    // The old instruction has to be kept before the assignment below overwrites it.
    Garde(pclPreserveValeur(champ, &IChampSimple::instruction));
    champ.instruction = m_sTexte;
    return true;
}

bool CCommandeCodeChamp::bChangeMorceaux() {
    // All are found before the first removal moves the others.
    std::vector<IInstructionChamp*> morceaux;
    for (TRepere<IInstructionChamp>& repere : m_morceaux) {
        // Pieces that are no longer found are skipped, so the new text goes to the first one that
        // remains.
        if (IInstructionChamp* morceau = repere.get()) morceaux.push_back(morceau);
    }
    const auto debut = morceaux.empty() ? std::nullopt : Histoire().piGetRacineHistoire()->PositionDe(*morceaux[0]);
    if (!debut) return false;
    Signale(*debut, 1);
    IInstructionChamp& premier = *morceaux[0];
    // The old text is captured by value before it is replaced, and is given back to the element
    // that the restoration is handed, not to a stored reference.
    Garde(
        CreeRestauration(premier, [ancien = premier.GetTexte()](IInstructionChamp& meme) { meme.vSetTexte(ancien); }));
    premier.vSetTexte(m_sTexte);
    // With three pieces, the first holds the whole text and the second and third are removed, each
    // with its own undo record.
    for (IInstructionChamp* autre : std::span(morceaux).subspan(1)) Garde(pclSupprimeNoeud(*autre));
    return true;
}

}  // namespace zo
