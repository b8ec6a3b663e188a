// document/drawings/drawing_commands.h: the commands by which a picture or a text box is dragged.
#pragma once

#include "document/undo/command.h"

namespace zo {

class CPlageDocument;
class IObjetDessin;

/// In micrometres.
struct STCadreObjet {
    int32_t decalageH = 0;
    int32_t decalageV = 0;
    int32_t largeur = 0;
    int32_t hauteur = 0;

    bool operator==(const STCadreObjet&) const = default;
};

STCadreObjet CadreDe(const IObjetDessin& objet);

/// The axes on which a frame gives the object its offset, even one that it reads already: an aligned object reads 0,
/// and stays aligned on an axis that the gesture leaves alone.
struct STAxesPlaces {
    bool bH = false;
    bool bV = false;
};

/// Gives an object another frame. Those that follow each other on one object merge, so a drag is one step to undo.
class CModifCadreObjetFlottant final : public CCommandeEdition {
public:
    CModifCadreObjetFlottant(IDocument& histoire, IObjetDessin& objet, STCadreObjet cadre, STAxesPlaces places = {});

    uint32_t nGetGenreFusion() const override { return m_bFusionnable ? kFusionCadre : 0; }
    bool bFusionne(IActionAnnulable& suivante) override;
    void FermeFusion() override { m_bFusionnable = false; }

private:
    static constexpr uint32_t kFusionCadre = 1;

    bool Applique() override;
    void Defait() override;

    TRepere<CElementOOXML> m_objet;
    STCadreObjet m_cadre;
    STAxesPlaces m_places;
    bool m_bFusionnable = true;
};

/// Moves the character that an object is to another place in its story, counted while it is still at its own.
class CCommandeDeplaceAncre final : public CCommandeEdition {
public:
    /// `suiveuse`, when given, is the range that stands for the object: it goes with it each time that the move is
    /// made, a redo too, and comes back with it on undo.
    CCommandeDeplaceAncre(IDocument& histoire, IObjetDessin& objet, uint32_t position,
                          Ref<CPlageDocument> suiveuse = nullptr);
    ~CCommandeDeplaceAncre() override;

private:
    bool Applique() override;

    TRepere<CElementOOXML> m_objet;
    const uint32_t m_nPosition;
    const Ref<CPlageDocument> m_suiveuse;
};

}  // namespace zo
