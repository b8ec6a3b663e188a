// abi/pivot/result.h: a computed pivot laid out as two axes and a grid, and a position in it.
#pragma once

#include "abi/pivot/fields.h"
#include "abi/vm_element.h"

namespace zo {

enum class EEtatRepli : uint32_t { Aucun = 0, Replie = 1, Deplie = 2 };

/// A position is a member for each level; the totals come last. On the axis of the measures, each takes one position
/// for each active measure. Levels and positions outside the axis name nothing.
class IAxeTCD {
public:
    static constexpr int32_t kAucun = -1;

    virtual uint32_t nNbNiveaux() const = 0;                                                                   // 0
    virtual uint32_t nNbPositions() const = 0;                                                                 // 1
    virtual std::u16string TexteEntete(uint32_t niveau, uint32_t position, IServiceFormat* format) const = 0;  // 2
    /// Whether the header repeats the one before it, and so merges with it.
    virtual bool bCommeAvant(uint32_t niveau, uint32_t position) const = 0;       // 3
    virtual bool bTotal(uint32_t niveau, uint32_t position) const = 0;            // 4
    virtual EEtatRepli nEtatRepli(uint32_t niveau, uint32_t position) const = 0;  // 5
    /// A field for the hierarchy's level before this one, when the model holds its equal.
    virtual Ref<IChampTCD> pclChampParent(uint32_t niveau) const = 0;  // 6
    // These change the fields, and show in the next result.
    virtual void DeploiePosition(uint32_t niveau, uint32_t position) = 0;  // 7
    virtual void RepliePosition(uint32_t niveau, uint32_t position) = 0;   // 8
    /// The axis's field that equals `champ`, in `trouve`.
    virtual bool bChercheChamp(IChampTCD& champ, Ref<IChampTCD>& trouve) const = 0;  // 9
    /// The member, a measure's caption, or "*".
    virtual CValeurVM ValeurEntete(uint32_t niveau, uint32_t position) const = 0;  // 10
    virtual int32_t nPremierTotal() const = 0;                                     // 11
    /// A number that the control keeps in the definition for these members, such as a width.
    virtual int32_t nEtatMembre(uint32_t position) const = 0;                                            // 12
    virtual void FixeEtatMembre(uint32_t position, int32_t etat) = 0;                                    // 13
    virtual bool bPositionTotal(uint32_t position) const = 0;                                            // 14
    virtual int32_t nChercheChemin(ILecteurValeurMembre& valeurs, IRechercheMembre& membres) const = 0;  // 15
    virtual Ref<IChampTCD> pclChamp(uint32_t niveau) const = 0;                                          // 16
    /// Hides the member from later results.
    virtual void MarqueChemin(uint32_t niveau, uint32_t position) = 0;  // 17
    /// Leaves its facts out of later computations.
    virtual void MarqueChampChemin(uint32_t niveau, uint32_t position) = 0;  // 18
    virtual bool bNiveauMesures(uint32_t niveau) const = 0;                  // 19

protected:
    ~IAxeTCD() = default;
};

class IParcoursTCD : public IObjetRefCompte {
public:
    // The options of a result.
    static constexpr uint32_t kLigneTotal = 1;
    static constexpr uint32_t kColonneTotal = 2;
    static constexpr uint32_t kMesuresEnLignes = 4;
    static constexpr uint32_t kEntetesSeuls = 8;
    static constexpr uint32_t kVariations = 16;

    virtual uint32_t nNbColonnes() const = 0;  // 2
    virtual uint32_t nNbLignes() const = 0;    // 3
    /// From the first row on; a missing cell is flagged absent.
    virtual void CopieColonne(uint32_t colonne, std::span<CValeurVM> cellules) const = 0;  // 4
    virtual IAxeTCD& pclAxeLignes() = 0;                                                   // 5
    virtual IAxeTCD& pclAxeColonnes() = 0;                                                 // 6

protected:
    ~IParcoursTCD() = default;
};

/// Members by the names of their fields, whatever their case.
class IPositionTCD : public IModeleVM {
public:
    /// Null for a header that is absent, or stands for all members.
    virtual const CValeurVM* pclValeur(std::u16string_view nom) const = 0;              // 0
    virtual bool bVerifieNoms(IValidateurNoms& validateur, CXError& erreur) const = 0;  // 1
    virtual Ref<IElementVM> pclElement() = 0;                                           // 2
    /// The header, created when it is absent; null when the name is refused.
    virtual IElementVM* pclFixe(std::u16string_view nom, const CValeurVM* valeur, bool bTous) = 0;  // 3

protected:
    ~IPositionTCD() = default;
};

}  // namespace zo
