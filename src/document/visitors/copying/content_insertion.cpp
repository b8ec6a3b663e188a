// document/visitors/copying/content_insertion.cpp: walks the source, and prepares a copy of each block.
#include "document/visitors/copying/content_insertion.h"

#include "document/visitors/range_visitor.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"
#include "platform/unicode.h"

namespace zo {
namespace {

constexpr int32_t kDecalageCollage = 5000;  ///< Micrometres.

struct CCompteurParagraphes final : IVisiteurDocument {
    uint32_t nombre = 0;
    uint32_t nBlocs = 0;  ///< The paragraphs and tables that no table holds.

    EVisite nDebutParagraphe(IParagrapheDocument&) override {
        ++nombre;
        nBlocs += nTableauxOuverts == 0;
        return EVisite::Continue;
    }
    EVisite nDebutTableau(ITableauDocument&) override {
        nBlocs += nTableauxOuverts++ == 0;
        return EVisite::Entre;
    }
    EVisite nFinTableau(ITableauDocument&) override {
        --nTableauxOuverts;
        return EVisite::Continue;
    }

private:
    uint32_t nTableauxOuverts = 0;
};

/// Finds the shape, group or canvas of a paragraph that holds nothing else.
struct CSondeImageSeule final : IVisiteurDocument {
    IObjetDessin* objet = nullptr;

    EVisite nTexte(INoeudTexte&) override { return nRenonce(); }
    EVisite nDebutLien(IHyperlienDocument&) override { return nRenonce(); }
    EVisite nCaractereChamp(ICaractereChamp&) override { return nRenonce(); }
    EVisite nDebutChampSimple(IChampSimple&) override { return nRenonce(); }
    EVisite nImage(IObjetDessin& dessin) override {
        const CDescriptionImage contenu(dessin);
        if (!contenu.canevas && !contenu.groupe && contenu.formes.size() != 1) return nRenonce();
        objet = &dessin;
        return EVisite::Continue;
    }
    EVisite nRenonce() {
        objet = nullptr;
        return EVisite::Arrete;
    }
};

int32_t nDecale(int32_t decalage) {
    return std::min(decalage, INT32_MAX - kDecalageCollage) + kDecalageCollage;
}

void DecaleImage(IObjetDessin& objet) {
    if (objet.nGetAlignementH() == EAlignementH::Absolu && objet.nGetAlignementV() == EAlignementV::Absolu) {
        objet.SetDecalageH(nDecale(objet.nGetDecalageH()));
        objet.SetDecalageV(nDecale(objet.nGetDecalageV()));
        // One step up, but no further than a change of order can go: past it, the copy would fall to the back, and
        // an order that a file holds beyond it stays as it was read rather than going below its original.
        if (objet.nGetOrdreZ() < uint32_t{INT32_MAX}) objet.SetOrdreZ(static_cast<int32_t>(objet.nGetOrdreZ() + 1));
        return;
    }
    objet.SetReferenceH(EReferenceH::Colonne);
    objet.SetReferenceV(EReferenceV::Paragraphe);
    objet.SetAlignementH(EAlignementH::Absolu);
    objet.SetAlignementV(EAlignementV::Absolu);
    objet.SetDecalageH(kDecalageCollage);
    objet.SetDecalageV(kDecalageCollage);
}

void DecaleImageSeule(CElementOOXML& paragraphe) {
    CSondeImageSeule sonde;
    paragraphe.vnVisiteModele2(sonde);
    if (!sonde.objet) return;
    DecaleImage(*sonde.objet);
    // The fallback that a file offers beside it moves alike: a reader that shows it would find the copy on its
    // original.
    PourChaqueJumeau(*sonde.objet, DecaleImage);
}

/// Copies, for the copy `parent` that they are to go into, of the marks of comments' ranges and of permissions that
/// stand among the blocks right before a block, or right after it. Those of bookmarks are inserted otherwise. A content
/// control or custom XML that holds blocks is not inserted, only what it holds: the marks beside it count as those
/// beside the block that begins or ends its content.
void CopieMarquesVoisines(const CElementOOXML& bloc, EVoisinage cote, CElementOOXML& parent,
                          std::vector<ElementPossede>& marques) {
    const auto bSignet = [](const CElementOOXML& marque) {
        return marque.nGetTypeElement() == ETypeElement::W_bookmarkStart ||
               marque.nGetTypeElement() == ETypeElement::W_bookmarkEnd;
    };
    const auto bProprietes = [](const CElementOOXML& element) {
        return element.nGetTypeElement() == ETypeElement::W_sdtPr || bProprietesEnveloppe(element);
    };
    const size_t debut = marques.size();
    for (const CElementOOXML* niveau = &bloc; niveau;) {
        const CElementOOXML* conteneur = niveau->pclGetParent();
        const auto* blocs = conteneur ? conteneur->pclEn<CConteneurOOXML>() : nullptr;
        const size_t indice = blocs ? blocs->nIndiceElementTableau(niveau) : CConteneurOOXML::kAucun;
        if (indice == CConteneurOOXML::kAucun) break;
        const std::span<const ElementPossede> voisins = blocs->Enfants();
        // Whether nothing but marks and properties stand between the block and the edge of its holder.
        const auto bNote = [&](const CElementOOXML& voisin) {
            if (!bEstMarquePlage(voisin)) return bProprietes(voisin);
            if (!bSignet(voisin)) marques.push_back(voisin.pclClone(&parent));
            return true;
        };
        bool bBord = true;
        if (cote == EVoisinage::Apres) {
            for (size_t i = indice + 1; bBord && i < voisins.size(); ++i) bBord = bNote(*voisins[i]);
        } else {
            for (size_t i = indice; bBord && i-- > 0;) bBord = bNote(*voisins[i]);
        }
        niveau = bBord && bEstEnveloppe(*conteneur) ? conteneur : nullptr;
    }
    if (cote == EVoisinage::Avant) std::reverse(marques.begin() + static_cast<ptrdiff_t>(debut), marques.end());
}

/// Puts marks at the start of a paragraph's content, after its properties.
void InsereAuDebut(CElementW_p& paragraphe, std::vector<ElementPossede> marques) {
    if (marques.empty()) return;
    const std::span<const ElementPossede> enfants = paragraphe.Enfants();
    const size_t debut = !enfants.empty() && enfants.front()->nGetTypeElement() == ETypeElement::W_pPr;
    paragraphe.InsereElements(debut, std::move(marques));
}

/// Puts marks at the start of the first paragraph of a table's cells, and others at the end of the last.
void InsereAuxBords(CElementOOXML& tableau, std::vector<ElementPossede> debut, std::vector<ElementPossede> fin) {
    CElementW_p* premier = nullptr;
    CElementW_p* dernier = nullptr;
    VisiteArbre(tableau, [&](CElementOOXML& element) {
        auto* paragraphe = element.pclEn<CElementW_p>();
        if (!paragraphe) return EVisite::Entre;
        if (!premier) premier = paragraphe;
        dernier = paragraphe;
        return EVisite::Continue;
    });
    if (!premier) return;
    InsereAuDebut(*premier, std::move(debut));
    if (!fin.empty()) dernier->InsereElements(CConteneurOOXML::kAucun, std::move(fin));
}

}  // namespace

CVisiteurInsertionContenu::CVisiteurInsertionContenu(ICibleInsertion& cible, IParagrapheDocument& paragraphe,
                                                     uint32_t position, bool bDecaleImage)
    : m_cible(cible), m_pAncre(&paragraphe), m_nPosition(position), m_bDecaleImage(bDecaleImage) {}

void CVisiteurInsertionContenu::Execute(const SourceContenu& source) {
    CPaquetDocx* paquet = m_pAncre->pclGetPaquet();
    if (!paquet) return;
    m_registre.Remplit(*paquet, source);
    CCompteurParagraphes compteur;
    source(compteur);
    m_nParagraphes = compteur.nombre;
    m_nBlocs = compteur.nBlocs;
    source(*this);
}

STBlocAInserer CVisiteurInsertionContenu::Prepare(const CElementOOXML& source, bool bDernier) {
    if (!std::exchange(m_bScinde, true)) m_cible.Scinde(m_nPosition);
    STBlocAInserer bloc{source, source.pclClone(m_pAncre->pclGetParent()), *m_pAncre, m_nPosition,
                        m_nTableauxOuverts > 0};
    if (bloc.bDansLigne) return bloc;
    const bool bDernierBloc = ++m_nBlocsVus == m_nBlocs;
    // Only paragraphs and tables are inserted with what they hold: the marks of a comment's range or of a permission
    // that stand between the blocks go into the next paragraph, or into the last, or the range would keep one end
    // alone. Those around a table that ends what is pasted go into the first and the last paragraph of its cells.
    if (auto* paragraphe = bloc.copie->pclEn<CElementW_p>()) {
        std::vector<ElementPossede> marques = std::exchange(m_marquesEnAttente, {});
        CopieMarquesVoisines(source, EVoisinage::Avant, *paragraphe, marques);
        InsereAuDebut(*paragraphe, std::move(marques));
        if (bDernier) {
            std::vector<ElementPossede> apres;
            CopieMarquesVoisines(source, EVoisinage::Apres, *paragraphe, apres);
            if (!apres.empty()) paragraphe->InsereElements(CConteneurOOXML::kAucun, std::move(apres));
        }
    } else if (bDernierBloc) {
        std::vector<ElementPossede> avant = std::exchange(m_marquesEnAttente, {}), apres;
        CopieMarquesVoisines(source, EVoisinage::Avant, *bloc.copie, avant);
        CopieMarquesVoisines(source, EVoisinage::Apres, *bloc.copie, apres);
        InsereAuxBords(*bloc.copie, std::move(avant), std::move(apres));
    } else {
        CopieMarquesVoisines(source, EVoisinage::Avant, *m_pAncre, m_marquesEnAttente);
    }
    m_registre.Ajuste(*bloc.copie);
    return bloc;
}

EVisite CVisiteurInsertionContenu::nDebutParagraphe(IParagrapheDocument& paragraphe) {
    const bool bDernier = m_nParagraphesVus + 1 == m_nParagraphes;
    STBlocAInserer bloc = Prepare(paragraphe, bDernier);
    bloc.longueur = nCompteCaracteresParagraphe(paragraphe);
    bloc.bPremier = ++m_nParagraphesVus == 1;
    bloc.bDernier = bDernier;
    if (m_bDecaleImage && m_nParagraphes == 1) DecaleImageSeule(*bloc.copie);
    m_nPosition += bloc.longueur + 1;
    m_pAncre = m_cible.pclInsereParagraphe(std::move(bloc));
    return m_pAncre ? EVisite::Continue : EVisite::Arrete;
}

EVisite CVisiteurInsertionContenu::nDebutTableau(ITableauDocument& tableau) {
    const bool bEnTete = !m_bScinde;
    m_pAncre = m_cible.pclInsereTableau(Prepare(tableau, false));
    ++m_nTableauxOuverts;
    // A leading paragraph takes over the mark that the split has made; a leading table stands after it.
    m_nPosition += bEnTete;
    return m_pAncre ? EVisite::Entre : EVisite::Arrete;
}

EVisite CVisiteurInsertionContenu::nFinTableau(ITableauDocument&) {
    --m_nTableauxOuverts;
    return EVisite::Continue;
}

EVisite CVisiteurInsertionContenu::nFinSignet(ISignetTexte& signet) {
    // No paragraph is entered, so this mark stands between blocks; those of a table have come with it.
    const std::optional<int32_t> id = m_registre.NouvelIdSignet(signet.id);
    if (id && m_nParagraphesVus > 0 && m_nTableauxOuverts == 0) m_cible.InsereFinSignet(m_nPosition - 1, *id);
    return EVisite::Continue;
}

STEdition<INoeudDocument> pclInsereFinSignetA(const CRacineHistoire& racine, uint32_t position, int32_t id) {
    CVisiteurPlage plage(position, 0, kPlageSansRepli);
    plage.bParagrapheADefaut = true;
    plage.Execute(racine);
    if (plage.Segments().empty() || !plage.Segments().back().paragraphe) return {};
    const STSegmentTexte& segment = plage.Segments().back();
    INoeudDocument* noeud = segment.format.element;

    CJournalEdition journal;
    auto* texte = noeud ? noeud->pclGetElement()->pclEn<CElementW_t>() : nullptr;
    // A mark between the halves of a pair would leave each half alone, which a save replaces: it goes after the pair,
    // as its start and any insertion there do.
    const uint32_t decalage = segment.decalage + (texte && bCoupeUnePaire(texte->GetTexte().Vue(), segment.decalage));
    if (texte && decalage > 0 && decalage < texte->nGetLongueur()) {
        journal.Ajoute(texte->pclScindeTexte(decalage).restauration);
    }
    const EVoisinage cote = noeud && decalage == 0 ? EVoisinage::Avant : EVoisinage::Apres;
    const auto marque =
        segment.paragraphe->pclGetNoeud().pclInsereContenu(noeud, cote, STDescriptionSignet{EGenreSignet::Fin, id});
    journal.Ajoute(marque.restauration);
    return {journal.pclRestauration(), marque.element};
}

}  // namespace zo
