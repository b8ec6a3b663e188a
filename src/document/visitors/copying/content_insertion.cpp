// document/visitors/copying/content_insertion.cpp: walks the source, and prepares a copy of each block.
#include "document/visitors/copying/content_insertion.h"

#include "document/visitors/range_visitor.h"
#include "ooxml/drawingml/objects/drawing_object.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/range_marks.h"
#include "ooxml/wordml/tables/table.h"
#include "platform/unicode.h"

namespace zo {
namespace {

constexpr int32_t kDecalageCollage = 5000;  ///< Micrometres.

struct CCompteurParagraphes final : IVisiteurDocument {
    uint32_t nombre = 0;

    EVisite nDebutParagraphe(IParagrapheDocument&) override {
        ++nombre;
        return EVisite::Continue;
    }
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

/// Copies, for a copy of the paragraph `parent`, of the marks of comments' ranges and of permissions that stand among
/// the blocks right before a block, or right after it. Those of bookmarks are inserted otherwise.
void CopieMarquesVoisines(const CElementOOXML& bloc, EVoisinage cote, CElementOOXML& parent,
                          std::vector<ElementPossede>& marques) {
    const auto* blocs = bloc.pclGetParent() ? bloc.pclGetParent()->pclEn<CConteneurOOXML>() : nullptr;
    const size_t indice = blocs ? blocs->nIndiceElementTableau(&bloc) : CConteneurOOXML::kAucun;
    if (indice == CConteneurOOXML::kAucun) return;
    const std::span<const ElementPossede> voisins = blocs->Enfants();
    const auto bSignet = [](const CElementOOXML& marque) {
        return marque.nGetTypeElement() == ETypeElement::W_bookmarkStart ||
               marque.nGetTypeElement() == ETypeElement::W_bookmarkEnd;
    };
    const size_t debut = marques.size();
    if (cote == EVoisinage::Apres) {
        for (size_t i = indice + 1; i < voisins.size() && bEstMarquePlage(*voisins[i]); ++i) {
            if (!bSignet(*voisins[i])) marques.push_back(voisins[i]->pclClone(&parent));
        }
        return;
    }
    for (size_t i = indice; i-- > 0 && bEstMarquePlage(*voisins[i]);) {
        if (!bSignet(*voisins[i])) marques.push_back(voisins[i]->pclClone(&parent));
    }
    std::reverse(marques.begin() + static_cast<ptrdiff_t>(debut), marques.end());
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
    source(*this);
}

STBlocAInserer CVisiteurInsertionContenu::Prepare(const CElementOOXML& source, bool bDernier) {
    if (!std::exchange(m_bScinde, true)) m_cible.Scinde(m_nPosition);
    STBlocAInserer bloc{source, source.pclClone(m_pAncre->pclGetParent()), *m_pAncre, m_nPosition,
                        m_nTableauxOuverts > 0};
    if (bloc.bDansLigne) return bloc;
    // Only paragraphs are inserted with what they hold: the marks of a comment's range or of a permission that stand
    // between the blocks go into the next paragraph, or into the last, or the range would keep one end alone.
    if (auto* paragraphe = bloc.copie->pclEn<CElementW_p>()) {
        std::vector<ElementPossede> marques = std::exchange(m_marquesEnAttente, {});
        CopieMarquesVoisines(source, EVoisinage::Avant, *paragraphe, marques);
        const std::span<const ElementPossede> enfants = paragraphe->Enfants();
        const size_t debut = !enfants.empty() && enfants.front()->nGetTypeElement() == ETypeElement::W_pPr;
        if (!marques.empty()) paragraphe->InsereElements(debut, std::move(marques));
        if (bDernier) {
            CopieMarquesVoisines(source, EVoisinage::Apres, *paragraphe, marques);
            if (!marques.empty()) paragraphe->InsereElements(CConteneurOOXML::kAucun, std::move(marques));
        }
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
