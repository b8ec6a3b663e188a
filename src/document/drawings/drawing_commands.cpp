// document/drawings/drawing_commands.cpp: resizing an object, and moving its anchor.
#include "document/drawings/drawing_commands.h"

#include "document/drawings/drawing_holder.h"
#include "document/drawings/drawing_properties.h"
#include "document/drawings/placement_undo.h"
#include "document/stories/element_span.h"
#include "document/stories/range.h"
#include "document/visitors/base_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "platform/unicode.h"

namespace zo {
namespace {

// The frame fields that the command writes, each with the property that stands for it. The command
// walks this table twice, once to see whether anything changes and once to write, so a field
// missing here would neither count as a change nor be written.
constexpr std::pair<EProprieteObjet, int32_t STCadreObjet::*> kValeursCadre[] = {
    {EProprieteObjet::DecalageH, &STCadreObjet::decalageH},
    {EProprieteObjet::DecalageV, &STCadreObjet::decalageV},
    {EProprieteObjet::Largeur, &STCadreObjet::largeur},
    {EProprieteObjet::Hauteur, &STCadreObjet::hauteur},
};

/// Finds the paragraph at a position, and in it the node that holds the character before.
class CVisiteurPlaceAncre final : public CVisiteurDocument {
public:
    explicit CVisiteurPlaceAncre(uint32_t cible) : m_nCible(cible) {}

    IParagrapheDocument* paragraphe = nullptr;
    INoeudDocument* precedent = nullptr;  ///< Null at the start of the paragraph.
    uint32_t decalage = 0;                ///< The characters of that node that come before the position.

private:
    EVisite vDebutParagraphe(IParagrapheDocument& candidat) override {
        // A position at the very end of a paragraph's length belongs to the next one: with a
        // paragraph at 0 of length 5, position 4 enters it and position 5 goes on.
        if (nGetPosition() + candidat.nGetLongueur() <= m_nCible) return EVisite::Continue;
        paragraphe = &candidat;
        return EVisite::Entre;
    }
    EVisite vFinParagraphe(IParagrapheDocument&, bool) override {
        // Once the paragraph is found, the walk must not run into the next one, whose nodes would
        // replace the preceding node.
        return paragraphe ? EVisite::Arrete : EVisite::Continue;
    }
    EVisite vTexte(INoeudTexte& texte) override { return nNote(texte); }
    EVisite vImage(IObjetDessin& objet) override { return nNote(objet); }
    // Links and simple fields are noted on leaving, so one that closes before the position
    // replaces the nodes inside it, and the anchor lands after the whole of it.
    EVisite vFinLien(IHyperlienDocument& lien) override { return nNote(lien); }
    EVisite vCaractereChamp(ICaractereChamp& caractere) override { return nNote(caractere); }
    EVisite vFinChampSimple(IChampSimple& champ) override { return nNote(champ); }

    // Each node that starts before the position replaces the last one noted, and the first that
    // starts at or after it ends the walk. With the position at 13, a node at 10 gives an offset
    // of 3; if another starts at 12, it takes over with an offset of 1.
    EVisite nNote(INoeudDocument& noeud) {
        if (nGetPosition() >= m_nCible) return EVisite::Arrete;
        precedent = &noeud;
        decalage = m_nCible - nGetPosition();
        return EVisite::Continue;
    }

    const uint32_t m_nCible;
};

}  // namespace

STCadreObjet CadreDe(const IObjetDessin& objet) {
    return {objet.nGetDecalageH(), objet.nGetDecalageV(), objet.nGetLargeur(), objet.nGetHauteur()};
}

CModifCadreObjetFlottant::CModifCadreObjetFlottant(IDocument& histoire, IObjetDessin& objet, STCadreObjet cadre,
                                                   STAxesPlaces places)
    : CCommandeEdition(histoire), m_objet(objet.pclGetElement()), m_cadre(cadre), m_places(places) {}

bool CModifCadreObjetFlottant::Applique() {
    CElementOOXML* element = m_objet.get();
    // The element is looked up again at each run, since it may have gone or left the story since
    // the command was made; the command then reports that it did nothing.
    const std::optional<STEtendue> etendue = element ? EtendueDe(Histoire(), *element) : std::nullopt;
    if (!etendue) return false;
    IObjetDessin& objet = *element->pclEn<IObjetDessin>();
    // Read before any write, so that both passes over the table compare with the same starting
    // values.
    const STCadreObjet ancien = CadreDe(objet);
    const auto bChange = [&](EProprieteObjet propriete, int32_t STCadreObjet::*valeur) {
        if (ancien.*valeur != m_cadre.*valeur) return true;
        const bool bPlace = (propriete == EProprieteObjet::DecalageH && m_places.bH) ||
                            (propriete == EProprieteObjet::DecalageV && m_places.bV);
        // An equal value still counts when the axis is to be placed and its offset is not in
        // force. An aligned object reads 0: dragged to exactly 0, it must still be written to lose
        // its alignment.
        return bPlace && !bDecalageEnVigueur(objet, propriete);
    };
    if (std::ranges::none_of(kValeursCadre, [&](const auto& paire) { return bChange(paire.first, paire.second); }))
        return false;

    // This one record also undoes whatever is merged into the command.
    Garde(pclPreservePlacement(objet));
    for (const auto& [propriete, valeur] : kValeursCadre) {
        if (bChange(propriete, valeur))
            EcritProprieteObjetFlottant(objet, propriete, CValeurVM::Entier(m_cadre.*valeur));
    }
    Signale(etendue->debut, 1, ENatureModification::Propriete);
    return true;
}

// Merging closes before the undo, so that a later gesture cannot be absorbed by a step that has
// been undone. Nothing opens it again, even after a redo.
void CModifCadreObjetFlottant::Defait() {
    FermeFusion();
    CCommandeEdition::Defait();
}

bool CModifCadreObjetFlottant::bFusionne(IActionAnnulable& suivante) {
    auto* pareille = dynamic_cast<CModifCadreObjetFlottant*>(&suivante);
    if (!m_bFusionnable || !pareille || pareille->m_objet.get() != m_objet.get()) return false;
    // Frames are absolute, not increments, so the latest replaces the earlier one: widths going
    // from 100 to 120 then 150 leave 150 here, and undo returns to 100.
    m_cadre = pareille->m_cadre;
    // The axes add up, since a drag may place one axis first and the other later, and a redo has
    // to place both.
    m_places.bH |= pareille->m_places.bH;
    m_places.bV |= pareille->m_places.bV;
    return true;
}

CCommandeDeplaceAncre::CCommandeDeplaceAncre(IDocument& histoire, IObjetDessin& objet, uint32_t position,
                                             Ref<CPlageDocument> suiveuse)
    : CCommandeEdition(histoire),
      m_objet(objet.pclGetElement()),
      m_nPosition(position),
      m_suiveuse(std::move(suiveuse)) {}

// Defined here, where the range's header is included; the class's own header only declares that
// type.
CCommandeDeplaceAncre::~CCommandeDeplaceAncre() = default;

bool CCommandeDeplaceAncre::Applique() {
    CElementOOXML* element = m_objet.get();
    const std::optional<STEtendue> depart = element ? EtendueDe(Histoire(), *element) : std::nullopt;
    // An object at 10 spans 10 to 11, and either position would leave it where it is.
    if (!depart || m_nPosition == depart->debut || m_nPosition == depart->fin) return false;

    CVisiteurPlaceAncre place(m_nPosition);
    place.nParcourtDepuis(Histoire().pclGetRacine(), m_nPosition);
    if (!place.paragraphe) return false;
    auto* texte = place.precedent ? place.precedent->pclGetElement()->pclEn<CElementW_t>() : nullptr;
    // Between the halves of a pair stands no character: the anchor goes after it, as typed text does.
    if (texte && bCoupeUnePaire(texte->GetTexte().Vue(), place.decalage)) ++place.decalage;
    // Splitting is needed only inside a text: five characters with an offset of 3 become three and
    // two, while an offset of 5 puts the anchor after the whole node. The guard keeps what rejoins
    // the halves on undo.
    if (texte && place.decalage < texte->nGetLongueur()) Garde(texte->pclScindeTexte(place.decalage).restauration);

    // With no preceding node, the object goes to the start of the paragraph.
    const EVoisinage cote = place.precedent ? EVoisinage::Apres : EVoisinage::Avant;
    if (!Garde(place.paragraphe->pclGetNoeud().pclDeplaceObjet(place.precedent, cote, *element->pclEn<IObjetDessin>())))
        return false;
    SignaleTexte(depart->debut, 1, -1);
    // Measured again after the move, because the object's own character no longer counts before
    // it: from 10 to position 20 it arrives at 19, but to position 5 it arrives at 5. The
    // insertion is thus reported in the positions that the reported removal leaves.
    const uint32_t arrivee = EtendueDe(Histoire(), *element)->debut;
    SignaleTexte(arrivee, 0, 1);
    // The removal has left the range where the object was; the undo of that removal puts it back there.
    if (m_suiveuse) m_suiveuse->SetPlage(arrivee, 1);
    return true;
}

}  // namespace zo
