// abi/painting/drawing_context.h: the walk through a laid-out drawing, which shows its items one by one to a context.
#pragma once

#include "abi/geometry.h"
#include "abi/painting/colour.h"

namespace zo {

class IPeintre;
struct CMatrice;

/// What comes with every request to draw an item.
struct STParamDessin {
    uint32_t options = 0;
    uint8_t opacite = kOpaque;
    double echelleX = 1.0, echelleY = 1.0;

    bool operator==(const STParamDessin&) const = default;
};

class IDessinable {
public:
    virtual CRectF GetRectangle() const = 0;                                       // 1
    virtual void Dessine(IPeintre& peintre, const STParamDessin& parametres) = 0;  // 4

protected:
    ~IDessinable() = default;
};

/// An item of the drawing, lent for one call of the context.
class IVueElement {
public:
    virtual IDessinable& Dessinable() = 0;

protected:
    ~IVueElement() = default;
};

/// An item that holds others.
class IVueConteneur : public IVueElement {
public:
    /// From its own coordinates, which are also its children's, to those of its parent.
    virtual CMatrice GetMatrice() const = 0;  // 8

protected:
    ~IVueConteneur() = default;
};

enum class EPhaseVisite : uint32_t { Entree = 0, Sortie = 1 };
enum class ESuiteVisite : uint32_t { Continue = 0, Passe = 1, Arrete = 2, ArreteNiveau = 3 };

class IContexteDessin {
public:
    virtual uint32_t nGetGenre() const = 0;                                                    // 0
    virtual ESuiteVisite nDessine(IDessinable& dessinable) = 0;                                // 1
    virtual ESuiteVisite nPorteeBoite(IVueConteneur& boite, EPhaseVisite phase) = 0;           // 2
    virtual ESuiteVisite nDessinePage(IVueElement& page, EPhaseVisite phase) = 0;              // 3
    virtual ESuiteVisite nDessineParagraphe(IVueElement& paragraphe) = 0;                      // 4
    virtual ESuiteVisite nDessineSurimpression(IVueElement& element, uint32_t zone) = 0;       // 5
    virtual ESuiteVisite nDessineObjet(IVueElement& objet) = 0;                                // 6
    virtual ESuiteVisite nDessineEntete(IVueConteneur& entete, EPhaseVisite phase) = 0;        // 7
    virtual ESuiteVisite nDessineCorps(IVueConteneur& corps, EPhaseVisite phase) = 0;          // 8
    virtual ESuiteVisite nDessinePied(IVueConteneur& pied, EPhaseVisite phase) = 0;            // 9
    virtual ESuiteVisite nDessineLibelle(IVueElement& libelle) = 0;                            // 10
    virtual ESuiteVisite nDessineConteneur(IVueConteneur& conteneur, EPhaseVisite phase) = 0;  // 11
    virtual ESuiteVisite nDessineSignet(IVueElement& signet) = 0;                              // 12

protected:
    ~IContexteDessin() = default;
};

}  // namespace zo
