// document/context/context_interfaces.h: what the host's ruler and table tools are given for the selection.
//
// Lengths are in micrometres.
#pragma once

#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "abi/ref.h"
#include "ooxml/values/codes.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

struct STTaquetRegle {
    int32_t position = 0;
    EGenreTabulation genre = EGenreTabulation::Gauche;

    bool operator==(const STTaquetRegle&) const = default;
};

/// The answer of `IModeleDocument::pclGetResumeMiseEnForme`: the page as the view shows it, and the first paragraph.
class IDescriptionRegle : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 3; }       // 2
    virtual int32_t nGetMargeGauche() const = 0;           // 3
    virtual int32_t nGetMargeHaute() const = 0;            // 4
    virtual int32_t nGetMargeDroite() const = 0;           // 5
    virtual int32_t nGetMargeBasse() const = 0;            // 6
    virtual int32_t nGetRetraitGauche() const = 0;         // 7
    virtual int32_t nGetRetraitDroit() const = 0;          // 8
    virtual int32_t nGetRetraitPremiereLigne() const = 0;  // 9
    virtual size_t nGetNbTabulations() const = 0;          // 10
    /// A left stop at 0 past the last.
    virtual STTaquetRegle GetTabulation(size_t indice) const = 0;  // 11
    virtual CXSize GetTaillePage() const = 0;                      // 12
    /// A ruler that has not changed need not be drawn again.
    virtual bool bEgal(const IDescriptionRegle& autre) const = 0;  // 13

protected:
    ~IDescriptionRegle() = default;
};

/// Changes of the height that go the same way are one undo step.
class IReglagesLigne : public IObjetRefCompte {
public:
    virtual void SetRegleHauteur(ERegleHauteur regle) = 0;  // 2
    virtual void SetHauteur(int32_t hauteur) = 0;           // 3

protected:
    ~IReglagesLigne() = default;
};

/// The answer of `IModeleDocument::pclGetResumeParagraphe`: the cells of the selection, which outside a table are none.
/// Successive changes of one setting are one undo step, until `FermeFusion`.
class ISelectionCellules : public IObjetRefCompte {
public:
    virtual uint32_t nGetGenre() const { return 2; }  // 2
    // Of the first cell.
    virtual void SetMargeGauche(int32_t marge) = 0;  // 3
    virtual void SetMargeHaute(int32_t marge) = 0;   // 4
    virtual void SetMargeDroite(int32_t marge) = 0;  // 5
    virtual void SetMargeBasse(int32_t marge) = 0;   // 6
    // Of every cell.
    virtual void SetAlignementVertical(EAlignementVertical alignement) = 0;  // 7
    virtual void SetLargeur(int32_t largeur) = 0;                            // 8
    virtual void SetTypeLargeur(ETypeLargeur type) = 0;                      // 9
    /// Those of the table's grid; 0 without a cell.
    virtual size_t nGetNombreColonnes() const = 0;  // 10
    /// That of the first cell; null without one.
    virtual Ref<IReglagesLigne> pclGetLigne() = 0;  // 11
    /// Inserts a row like it below, and answers that.
    virtual Ref<IReglagesLigne> pclInsereLigne() = 0;   // 12
    virtual void SetCouleurFond(CCouleur couleur) = 0;  // 13
    virtual void FermeFusion() = 0;                     // 14

protected:
    ~ISelectionCellules() = default;
};

}  // namespace zo
