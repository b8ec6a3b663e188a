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

STBlocAInserer CVisiteurInsertionContenu::Prepare(const CElementOOXML& source) {
    if (!std::exchange(m_bScinde, true)) m_cible.Scinde(m_nPosition);
    STBlocAInserer bloc{source, source.pclClone(m_pAncre->pclGetParent()), *m_pAncre, m_nPosition,
                        m_nTableauxOuverts > 0};
    if (!bloc.bDansLigne) m_registre.Ajuste(*bloc.copie);
    return bloc;
}

EVisite CVisiteurInsertionContenu::nDebutParagraphe(IParagrapheDocument& paragraphe) {
    STBlocAInserer bloc = Prepare(paragraphe);
    bloc.longueur = nCompteCaracteresParagraphe(paragraphe);
    bloc.bPremier = ++m_nParagraphesVus == 1;
    bloc.bDernier = m_nParagraphesVus == m_nParagraphes;
    if (m_bDecaleImage && m_nParagraphes == 1) DecaleImageSeule(*bloc.copie);
    m_nPosition += bloc.longueur + 1;
    m_pAncre = m_cible.pclInsereParagraphe(std::move(bloc));
    return m_pAncre ? EVisite::Continue : EVisite::Arrete;
}

EVisite CVisiteurInsertionContenu::nDebutTableau(ITableauDocument& tableau) {
    const bool bEnTete = !m_bScinde;
    m_pAncre = m_cible.pclInsereTableau(Prepare(tableau));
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
