// ooxml/drawingml/objects/drawing_object.h: a drawing as the text sees it: a box that is sized, placed and wrapped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ooxml/tree/node.h"
#include "ooxml/tree/visitors.h"

namespace zo {

class CValeurVM;

enum class EModeHabillage : uint32_t { EnLigne, Carre, Rapproche, AuTravers, HautEtBas, DerriereTexte, DevantTexte };
/// The sides of a drawing along which the text runs.
enum class ECoteHabillage : uint32_t { LesDeux, Gauche, Droite, PlusLarge };

/// What a position is measured from.
enum class EReferenceH : uint32_t {
    Marge,
    Page,
    Colonne,
    Caractere,
    MargeGauche,
    MargeDroite,
    MargeInterieure,
    MargeExterieure,
};
enum class EReferenceV : uint32_t {
    Marge,
    Page,
    Paragraphe,
    Ligne,
    MargeHaute,
    MargeBasse,
    MargeInterieure,
    MargeExterieure,
};

/// Only an absolute position heeds its offset.
enum class EAlignementH : uint32_t { Gauche, Droite, Centre, Interieur, Exterieur, Absolu };
enum class EAlignementV : uint32_t { Haut, Bas, Centre, Interieur, Exterieur, Absolu };

/// A wp:inline, a wp:anchor or a VML shape. It covers one character position. Lengths are in micrometres.
///
/// The setters make whatever is missing and keep no record: their caller undoes them with the former value.
class IObjetDessin : public INoeudDocument {
public:
    IObjetDessin* pclEnObjetDessin() final { return this; }

    virtual bool bEstFormeVML() const = 0;
    /// UTF-8; empty when there is none.
    virtual std::string_view sGetIdentifiant() const = 0;
    virtual std::string_view sGetNom() const = 0;
    /// The text that describes it to a reader who cannot see it (UTF-8); empty when there is none.
    virtual std::string_view sGetDescription() const { return {}; }
    /// A copy keeps the id of its original until this is called, once it knows its package.
    virtual void RenouvelleIdentifiant() = 0;
    /// For a copy that the document does not hold yet: no record is kept. One that has no name keeps none.
    virtual void Renomme(std::string nom) = 0;

    /// Shows the visitor what the object holds; see `CDescriptionImage`.
    virtual void VisiteGraphique(IVisiteurGraphique& visiteur) = 0;
    /// Bytes are embedded; any other value names a file, which is linked. The size of the object stays.
    virtual bool bSetImage(const CValeurVM& image) = 0;

    virtual int32_t nGetLargeur() const = 0;
    virtual int32_t nGetHauteur() const = 0;
    virtual void SetLargeur(int32_t largeur) = 0;
    virtual void SetHauteur(int32_t hauteur) = 0;

    /// The room that effects, such as a shadow, take around the box.
    virtual int32_t nGetMargeEffetHaut() const { return 0; }
    virtual int32_t nGetMargeEffetBas() const { return 0; }
    virtual int32_t nGetMargeEffetDroite() const { return 0; }
    virtual int32_t nGetMargeEffetGauche() const { return 0; }

    virtual EModeHabillage nGetModeHabillage() const = 0;
    virtual void SetModeHabillage(EModeHabillage mode) = 0;
    virtual ECoteHabillage nGetCoteHabillage() const = 0;
    virtual bool bDerriereTexte() const = 0;

    /// How far the text keeps away.
    virtual int32_t nGetDistanceHaut() const = 0;
    virtual int32_t nGetDistanceBas() const = 0;
    virtual int32_t nGetDistanceGauche() const = 0;
    virtual int32_t nGetDistanceDroite() const = 0;

    virtual EReferenceH nGetReferenceH() const = 0;
    virtual EAlignementH nGetAlignementH() const = 0;
    virtual int32_t nGetDecalageH() const = 0;
    virtual void SetReferenceH(EReferenceH reference) = 0;
    virtual void SetAlignementH(EAlignementH alignement) = 0;
    /// An alignment that is already there stays.
    virtual void SetDecalageH(int32_t decalage) = 0;

    virtual EReferenceV nGetReferenceV() const = 0;
    virtual EAlignementV nGetAlignementV() const = 0;
    virtual int32_t nGetDecalageV() const = 0;
    virtual void SetReferenceV(EReferenceV reference) = 0;
    virtual void SetAlignementV(EAlignementV alignement) = 0;
    virtual void SetDecalageV(int32_t decalage) = 0;

    /// Higher is nearer to the reader. A VML shape has none: it answers 0.
    virtual uint32_t nGetOrdreZ() const = 0;
    virtual void SetOrdreZ(int32_t ordre) = 0;

protected:
    ~IObjetDessin() = default;
};

}  // namespace zo
