// document/stories/caret.h: moving the caret and extending the selection, as the keys of an editor do.
#pragma once

#include <cstdint>
#include <optional>

#include "abi/ref.h"

namespace zo {

class CSuiviSelection;
class IPlageDocument;

enum class EUniteCurseur : uint32_t {
    DebutLigne = 0,
    FinLigne = 1,
    DebutDocument = 2,
    FinDocument = 3,
    DebutMot = 4,
    FinMot = 5,
    MotSuivant = 6,
    MotPrecedent = 7,
    DebutRangee = 8,  ///< Of the table row that the caret is in.
};

/// The place that a move starts from.
struct STDepartCurseur {
    uint32_t position = 0;
    bool bEnFinDeLigne = false;
};

/// A move shifts the anchor and keeps the extent; an extension shifts the other end. A negative count goes backwards.
/// Lines and words are those of the layout: where there is none, nothing changes.
class ICurseurSelection {
public:
    virtual uint32_t nGetGenre() const { return 3; }     // 0
    virtual uint32_t nGetDebut() const = 0;              // 1
    virtual void DeplaceCaracteres(int32_t nombre) = 0;  // 2
    virtual void DeplaceLignes(int32_t nombre) = 0;      // 3
    virtual void DeplaceUnite(EUniteCurseur unite) = 0;  // 4
    virtual int32_t nGetEtendue() const = 0;             // 5
    virtual void EtendCaracteres(int32_t nombre) = 0;    // 6
    virtual void EtendLignes(int32_t nombre) = 0;        // 7
    virtual void EtendUnite(EUniteCurseur unite) = 0;    // 8
    virtual void Replie() = 0;                           // 9
    virtual Ref<IPlageDocument> pclGetPlage() = 0;       // 10
    /// `kSansPosition` when the caret is not laid out.
    virtual uint32_t nGetDebutMot() = 0;  // 11

protected:
    ~ICurseurSelection() = default;
};

/// A part of its selection.
class CCurseurSelection final : public ICurseurSelection {
public:
    explicit CCurseurSelection(CSuiviSelection& selection) : m_selection(selection) {}

    uint32_t nGetDebut() const override;
    void DeplaceCaracteres(int32_t nombre) override;
    void DeplaceLignes(int32_t nombre) override;
    void DeplaceUnite(EUniteCurseur unite) override;
    int32_t nGetEtendue() const override;
    void EtendCaracteres(int32_t nombre) override;
    void EtendLignes(int32_t nombre) override;
    void EtendUnite(EUniteCurseur unite) override;
    void Replie() override;
    Ref<IPlageDocument> pclGetPlage() override;
    uint32_t nGetDebutMot() override;

private:
    STDepartCurseur Ancre() const;
    STDepartCurseur Extremite() const;
    void Etend(std::optional<uint32_t> position, bool bEnFinDeLigne = false);
    std::optional<uint32_t> PositionLigne(STDepartCurseur depart, int32_t nombre, bool bEtend) const;
    std::optional<uint32_t> PositionUnite(STDepartCurseur depart, EUniteCurseur unite, bool bInclusif) const;

    CSuiviSelection& m_selection;
};

}  // namespace zo
