// document/editing/import/content_import.cpp: the commands that insert copied blocks, and the target that records them.
#include "document/editing/import/content_import.h"

#include "document/editing/import/imported_references.h"
#include "document/editing/paragraph_commands.h"
#include "document/editing/steps/measure.h"
#include "document/formats/label_command.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/copying/content_insertion.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/sections/section_marker.h"

namespace zo {
namespace {

/// Inserts a table, or a paragraph, after a block.
class CCommandeInsereBlocCopie : public CCommandeEtiquette {
public:
    CCommandeInsereBlocCopie(IDocument& histoire, STBlocAInserer& bloc)
        : CCommandeEtiquette(histoire), m_pSource(&bloc.source), m_copie(std::move(bloc.copie)), m_ancre(&bloc.ancre) {
        m_copie->SetParent(nullptr);
    }

    /// The block that holds the end of what was inserted.
    CElementOOXML* pclGetDernier() const { return m_dernier.get(); }

protected:
    /// The block that holds the new content after the joins, and how many of the positions that stood at the place of
    /// the insertion they took: the mark of the anchor, the label of the paragraph that follows.
    struct STRaccord {
        CElementOOXML& dernier;
        uint32_t nPris = 0;
    };

    /// Joins what was inserted with what stands beside it.
    virtual STRaccord Raccorde(CJournalEdition&, CElementOOXML& /*ancre*/, CElementOOXML& insere) { return {insere}; }
    /// Whether the content comes before the anchor's mark.
    virtual bool bProlongeAncre() const { return false; }

private:
    bool Applique() final {
        CElementOOXML* ancre = m_ancre.pclRetrouve();
        const auto debut = ancre ? Histoire().piGetRacineHistoire()->PositionDe(*ancre) : std::nullopt;
        if (!debut) return false;
        const uint32_t position = *debut + ancre->nGetLongueur() - bProlongeAncre();
        const CMesureHistoire mesure(Histoire());
        auto* paragrapheAncre = bProlongeAncre() ? ancre->pclEn<CElementW_p>() : nullptr;
        const bool bEtaitNumerote = paragrapheAncre && paragrapheAncre->bEstNumerote();

        CJournalEdition journal;
        if (const CElementOOXML* source = std::exchange(m_pSource, nullptr)) {
            m_references.Importe(journal, *source, *m_copie, *ancre->pclGetPartieEnglobante());
        } else {
            m_references.Remet(journal, *ancre->pclGetPartieEnglobante());
        }
        const auto [restauration, insere] = pclInsereCopieApres(*ancre, *m_copie);
        journal.Ajoute(restauration);
        if (!SectionsClosesPar(*insere).empty()) SignaleTout();
        const STRaccord raccord = Raccorde(journal, *ancre, *insere);
        m_dernier = &raccord.dernier;
        Garde(journal.pclRestauration());
        // The paragraph that the first one joins takes its properties, and with them its label or none.
        const int32_t etiquette = paragrapheAncre ? nSignaleEtiquette(*paragrapheAncre, bEtaitNumerote) : 0;
        const int32_t delta = mesure.nDelta() - etiquette;
        // What the joins took is replaced by the new content, which may be shorter: a paragraph with no text that
        // joins both sides leaves nothing in the place of the mark and the label.
        SignaleTexte(position + etiquette, std::max<uint32_t>(raccord.nPris, std::max(-delta, 0)), delta);
        return true;
    }

    const CElementOOXML* m_pSource;  ///< Only until the first application.
    const ElementPossede m_copie;
    CReferencesImportees m_references;
    CRepereElement m_ancre;
    Poignee<CElementOOXML> m_dernier;
};

/// The first paragraph of an import joins the text before it, and the last the text after it. The result has the
/// properties of the imported one.
class CCommandeInsereParagrapheCopie final : public CCommandeInsereBlocCopie {
public:
    CCommandeInsereParagrapheCopie(IDocument& histoire, STBlocAInserer& bloc)
        : CCommandeInsereBlocCopie(histoire, bloc), m_bPremier(bloc.bPremier), m_bDernier(bloc.bDernier) {}

private:
    bool bProlongeAncre() const override { return m_bPremier; }

    STRaccord Raccorde(CJournalEdition& journal, CElementOOXML& ancre, CElementOOXML& insere) override {
        auto* precedent = m_bPremier ? ancre.pclEn<CElementW_p>() : nullptr;
        uint32_t pris = 0;
        if (precedent) {
            Ref<IRestauration> jonction = pclFusionneParagrapheSuivant(*precedent, false);
            pris += jonction != nullptr;
            journal.Ajoute(std::move(jonction));
        }
        CElementW_p& paragraphe = precedent ? *precedent : *insere.pclEn<CElementW_p>();
        if (m_bDernier) {
            // Besides the mark of what was inserted, the join takes the label of the paragraph that follows, whose
            // properties go.
            const CMesureHistoire mesure(Histoire());
            journal.Ajoute(pclFusionneParagrapheSuivant(paragraphe, true));
            pris += static_cast<uint32_t>(std::max(-mesure.nDelta() - 1, 0));
        }
        return {paragraphe, pris};
    }

    const bool m_bPremier;
    const bool m_bDernier;
};

class CCommandeFinSignet final : public CCommandeEdition {
public:
    CCommandeFinSignet(IDocument& histoire, uint32_t position, int32_t id)
        : CCommandeEdition(histoire), m_nPosition(position), m_nId(id) {}

private:
    bool Applique() override {
        Signale(m_nPosition, 0);
        return Garde(pclInsereFinSignetA(Histoire().pclGetRacine(), m_nPosition, m_nId).restauration);
    }

    const uint32_t m_nPosition;
    const int32_t m_nId;
};

/// It goes by the story's own positions, not by the visitor's: labels differ from one document to another.
class CCibleImport final : public ICibleInsertion {
public:
    CCibleImport(IDocument& histoire, uint32_t position) : m_histoire(histoire), m_nDebut(position) {}

    STEtendue Insere() const { return STEtendue::De(m_nDebut, m_mesure.nAjoutes()); }
    /// Whether the paragraph could not be split, so that nothing went in.
    bool bRefuse() const { return m_bRefuse; }

    void Scinde(uint32_t position) override {
        const auto scission = Cree<CCommandeInsereParagraphe>(m_histoire, position, false);
        m_bRefuse = !bEnregistreAction(scission);
        if (m_bRefuse) return;
        m_pAncre = scission->pclGetAncienParagraphe();
        m_nDebut = nFinAncre() - 1;
    }

    CElementOOXML* pclInsereParagraphe(STBlocAInserer bloc) override {
        m_bRejoint = bloc.bDernier && !bloc.bDansLigne;
        return pclInsere<CCommandeInsereParagrapheCopie>(bloc);
    }

    CElementOOXML* pclInsereTableau(STBlocAInserer bloc) override { return pclInsere<CCommandeInsereBlocCopie>(bloc); }

    void InsereFinSignet(uint32_t, int32_t id) override {
        bEnregistre<CCommandeFinSignet>(m_histoire, m_bRejoint ? Insere().fin : nFinAncre() - 1, id);
    }

private:
    uint32_t nFinAncre() const {
        return m_histoire.piGetRacineHistoire()->PositionDe(*m_pAncre).value_or(0) + m_pAncre->nGetLongueur();
    }

    /// What lies in a row has come with its table, and so has all that it refers to.
    template <class Commande>
    CElementOOXML* pclInsere(STBlocAInserer& bloc) {
        if (!m_pAncre || bloc.bDansLigne) return m_pAncre;
        STBlocAInserer apresAncre{bloc.source, std::move(bloc.copie), *m_pAncre};
        apresAncre.bPremier = bloc.bPremier;
        apresAncre.bDernier = bloc.bDernier;
        const auto commande = Cree<Commande>(m_histoire, apresAncre);
        return m_pAncre = bEnregistreAction(commande) ? commande->pclGetDernier() : nullptr;
    }

    IDocument& m_histoire;
    const CMesureHistoire m_mesure{m_histoire};
    uint32_t m_nDebut;
    CElementOOXML* m_pAncre = nullptr;  ///< Null when the split was refused.
    bool m_bRejoint = false;            ///< The last paragraph has joined the text that follows.
    bool m_bRefuse = false;
};

}  // namespace

std::optional<STEtendue> ImporteContenu(IDocument& histoire, const SourceContenu& source, uint32_t position,
                                        bool bDecaleImage) {
    const auto ici = ChercheParagraphe(histoire.pclGetRacine(), position);
    if (!ici) return std::nullopt;
    const CPorteeGroupe groupe(histoire);
    CCibleImport cible(histoire, position);
    CVisiteurInsertionContenu(cible, *ici->paragraphe, position, bDecaleImage).Execute(source);
    return cible.bRefuse() ? std::nullopt : std::optional(cible.Insere());
}

}  // namespace zo
