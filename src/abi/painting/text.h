// abi/painting/text.h: the painter's fonts, and the texts that it has shaped or laid out.
// Lengths are pixels, indexes are UTF-16 units. Any thread may read these objects, and any painter may draw them.
#pragma once

#include "abi/geometry.h"
#include "abi/painting/colour.h"
#include "abi/ref.h"

namespace zo {

class CXError;
class IPeripheriqueDessin;
struct CDescPolice;

inline constexpr double kPointsParPouce = 72.0;
inline constexpr double kPixelsParPouce = 96.0;

struct STMetriquesPolice {
    double ascension = 0;
    double descente = 0;
    double taille = 0;  ///< The em size; 0 when the face is not available.
    double interligne = 0;
};

class IPolice : public IObjetRefCompte {
public:
    /// When memory runs out, `erreur` tells it, and the font keeps the description that it had.
    virtual void SetDescription(const CDescPolice& description, CXError* erreur) = 0;  // 20
    /// Scales the font: 96 leaves it as described.
    virtual void SetResolution(double pixelsParPouce) = 0;  // 27
    virtual double dGetTaillePoints() const = 0;
    /// Of the description that the font has; it takes no memory.
    virtual STMetriquesPolice GetMetriques(const IPeripheriqueDessin* peripherique) const = 0;

protected:
    ~IPolice() = default;
};

/// The flag of `IPeintre::vpiAnalyseDessinTexte` for ordinary text, whose pairs of letters are kerned.
inline constexpr uint32_t kAnalyseTexteCourant = 1;

struct STIndexTexte {
    uint32_t index = 0;
    bool apres = false;  ///< The place asked for is nearer to the end of that character than to its start.

    bool operator==(const STIndexTexte&) const = default;
};

/// A text on one line, shaped in one font.
class IAnalyseDessinTexte : public IObjetRefCompte {
public:
    virtual CSizeF GetTaille() const = 0;
    /// Where a character starts; from the character count on, where the text ends.
    virtual double dGetPositionX(uint32_t index) const = 0;
    /// The character under `x`, or the nearest. `index + apres` never falls inside a surrogate pair or before an
    /// accent.
    virtual STIndexTexte nGetIndexDepuisX(double x) const = 0;
    virtual uint32_t nGetNombreCaracteres() const = 0;
    virtual Ref<IPolice> piGetPolice() const = 0;

protected:
    ~IAnalyseDessinTexte() = default;
};

/// Left, centre or right; top, middle or bottom.
enum class EAlignementTexte : uint32_t { Debut = 0, Centre = 1, Fin = 2 };

struct CFormatTexte {
    uint32_t taille = 88;
    CCouleur couleur = kCouleurNoire;
    EAlignementTexte alignementHorizontal = EAlignementTexte::Debut;
    EAlignementTexte alignementVertical = EAlignementTexte::Debut;
    bool souligne = false;
    bool barre = false;
    bool vertical = false;  ///< The text reads upwards.
    uint8_t reserve[69] = {};
};

static_assert(sizeof(CFormatTexte) == CFormatTexte().taille);

/// Which point of a text is put at the position given.
enum class EReferencePositionTexte : uint32_t { LigneDeBase = 0, HautGauche = 1 };

/// A text broken into lines.
class IAgencementTexte : public IObjetRefCompte {
public:
    /// The room that the lines take, whatever the constraints left over.
    virtual CSizeF vGetTaille() const = 0;  // 4

protected:
    ~IAgencementTexte() = default;
};

}  // namespace zo
