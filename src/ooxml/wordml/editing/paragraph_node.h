// ooxml/wordml/editing/paragraph_node.h: the edits of one paragraph's content and format.
#pragma once

#include <optional>

#include "ooxml/wordml/editing/content_description.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {

class CPartieDocx_styles;

/// What a new run holds. Its text is empty.
enum class EContenuRun : uint32_t {
    Texte = 0,
    Tabulation = 1,
    SautLigne = 2,
    SautPage = 3,
    SautColonne = 4,
    TiretInsecable = 5,
    TiretConditionnel = 6,
};

/// The second half of a split paragraph, and its first run content, if it has any.
struct STScission : STEdition<CElementW_p> {
    INoeudTexte* premierTexte = nullptr;
    /// The split fell beside the link, simple field or run that holds the node, and not at the node.
    bool bACote = false;
};

/// A view of a paragraph, from its `pclGetNoeud`, that lasts for one call. Each operation acts at once, under the
/// caller's write lock, and answers the record that undoes it, or null when it changed nothing.
///
/// New content goes on one side of a node, whose run is split there if need be. Without a node, it goes before or after
/// all that the paragraph holds. A node that has been removed is refused.
class INoeudParagraphe {
public:
    using Noeud = INoeudDocument*;
    using enum EVoisinage;

    explicit INoeudParagraphe(CElementW_p& paragraphe) : m_paragraphe(paragraphe) {}

    // New runs. A text is given the effective format of the paragraph mark, as its sources store it, unless told
    // otherwise.

    STEdition<INoeudTexte> pclInsereRun(Noeud noeud, EVoisinage cote, EContenuRun contenu, bool bCopieFormat = true);
    STEdition<CElementW_t> pclInsereTexte(Noeud noeud, EVoisinage cote, bool bCopieFormat = true);
    auto pclInsereTexteAvant(Noeud noeud) { return pclInsereTexte(noeud, Avant); }
    auto pclInsereTexteApres(Noeud noeud) { return pclInsereTexte(noeud, Apres); }
    auto pclInsereTexteAvantFormat(Noeud noeud, bool bCopieFormat) {
        return pclInsereTexte(noeud, Avant, bCopieFormat);
    }
    auto pclInsereTabulationAvant(Noeud noeud) { return pclInsereRun(noeud, Avant, EContenuRun::Tabulation); }
    auto pclInsereTabulationApres(Noeud noeud) { return pclInsereRun(noeud, Apres, EContenuRun::Tabulation); }
    auto pclInsereSautLigneAvant(Noeud noeud) { return pclInsereRun(noeud, Avant, EContenuRun::SautLigne); }
    auto pclInsereSautLigneApres(Noeud noeud) { return pclInsereRun(noeud, Apres, EContenuRun::SautLigne); }
    auto pclInsereSautPageAvant(Noeud noeud) { return pclInsereRun(noeud, Avant, EContenuRun::SautPage); }
    auto pclInsereSautPageApres(Noeud noeud) { return pclInsereRun(noeud, Apres, EContenuRun::SautPage); }
    auto pclInsereSautColonneAvant(Noeud noeud) { return pclInsereRun(noeud, Avant, EContenuRun::SautColonne); }
    auto pclInsereSautColonneApres(Noeud noeud) { return pclInsereRun(noeud, Apres, EContenuRun::SautColonne); }
    /// Appends a run to a link or a simple field. It holds an empty text or a tab; any other kind is refused.
    STEdition<INoeudTexte> pclAjouteRunTexte(INoeudDocument& conteneur, EGenreTexte genre = EGenreTexte::Texte);
    /// The same with any content; a text is empty.
    STEdition<INoeudTexte> pclAjouteRun(INoeudDocument& conteneur, EContenuRun contenu);

    // Described content. The answer is the drawing object, the field's end character, the last mark, or the link.

    STEdition<INoeudDocument> pclInsereContenu(Noeud noeud, EVoisinage cote, const DescriptionContenu& description);
    auto pclInsereContenuAvant(Noeud noeud, const DescriptionContenu& quoi) {
        return pclInsereContenu(noeud, Avant, quoi);
    }
    auto pclInsereContenuApres(Noeud noeud, const DescriptionContenu& quoi) {
        return pclInsereContenu(noeud, Apres, quoi);
    }
    /// Searches the document for a name: the id that a new bookmark may take, or nothing when the name is in use.
    using RechercheSignet = std::function<std::optional<int32_t>(std::u16string_view nom)>;
    /// A start mark after the node. When the name is in use, it is cleared and nothing is inserted.
    STEdition<ISignetTexte> pclInsereDebutSignet(const RechercheSignet& recherche, Noeud noeud, CXString& nom);
    STEdition<ISignetTexte> pclInsereFinSignet(Noeud noeud, int32_t id);
    /// After the paragraph, among the blocks: any block, or one bookmark mark, which is an end unless it is a start
    /// alone.
    STEdition<CElementOOXML> pclInsereBlocApres(ElementPossede bloc);
    STEdition<CElementOOXML> pclInsereBlocApres(const STDescriptionSignet& signet);

    // Moving what exists.

    /// Run content moves into a new run at the end of the paragraph.
    Ref<IRestauration> pclDeplaceDansNouveauRun(INoeudDocument& noeud);
    /// The same for run content or a drawing object; any other node is refused.
    Ref<IRestauration> pclAjouteObjet(INoeudDocument& noeud);
    /// A drawing object moves into a new run; the run that it leaves empty goes.
    Ref<IRestauration> pclDeplaceObjet(Noeud noeud, EVoisinage cote, INoeudDocument& objet);
    auto pclDeplaceObjetAvant(Noeud noeud, INoeudDocument& objet) { return pclDeplaceObjet(noeud, Avant, objet); }
    auto pclDeplaceObjetApres(Noeud noeud, INoeudDocument& objet) { return pclDeplaceObjet(noeud, Apres, objet); }
    /// A bookmark mark, say, moves to the start of the next paragraph.
    Ref<IRestauration> pclDeplaceVersParagrapheSuivant(INoeudDocument& noeud);

    // Splitting and joining.

    /// What lies beyond the node moves to a new paragraph, which has the same properties and takes over the end of a
    /// section. A link, a simple field, or a run whose text box holds the node, is not cut: the split falls on that
    /// side of it.
    STScission pclScinde(Noeud noeud, EVoisinage cote);
    /// What `pclScinde` does not cut around the node: the paragraph's child that holds it, and is neither it nor a
    /// run, nor smart tags, custom XML or marks of direction around its run. Null when there is none.
    CElementOOXML* pclInsecableAutour(Noeud noeud) const;
    auto pclScindeAvant(Noeud noeud) { return pclScinde(noeud, Avant); }
    auto pclScindeApres(Noeud noeud) { return pclScinde(noeud, Apres); }
    /// Takes the content of another paragraph, and its properties if it has any. The other one goes, unless it is the
    /// last of another container, which needs it.
    Ref<IRestauration> pclAbsorbeParagraphe(IParagrapheDocument& autre);

    // Formatting.

    /// These give the paragraph, and then its mark, properties of its own.
    Ref<IRestauration> pclAssureProprietes();
    Ref<IRestauration> pclAssureProprietesMarque();
    /// Applies a paragraph or a character style, or none for an empty id, and clears the direct format of the runs:
    /// with `bToutEffacer` of all, else of those without a character style. `id` receives the id that was really
    /// applied.
    Ref<IRestauration> pclAppliqueStyle(const CPartieDocx_styles* styles, std::u16string& id, bool bToutEffacer);
    /// Sets the language of the mark, and takes that of the runs away.
    Ref<IRestauration> pclSetLangue(CXString langue);

private:
    std::optional<STPlace> OuvrePlace(CJournalEdition& journal, Noeud noeud, EVoisinage cote);
    STEdition<ISignetTexte> pclInsereSignet(Noeud noeud, const STDescriptionSignet& signet);

    CElementW_p& m_paragraphe;
};

}  // namespace zo
