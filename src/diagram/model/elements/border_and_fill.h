// diagram/model/elements/border_and_fill.h: the border and the fill of an element, of a whole selection, or of nothing.
#pragma once

#include <functional>

#include "abi/painting/colour.h"
#include "module/language_object.h"
#include "runtime/handle.h"

namespace zo {

class CDiagForme;
class CDiagSelection;

inline constexpr CCouleur kFondParDefaut = 0xFFFFFF;

struct STTrait {
    CCouleur couleur = 0;
    uint32_t style = 0;  ///< 0 solid, 1 dashes, 2 dots.
    double epaisseur = 1.0;
    bool operator==(const STTrait&) const = default;
};

/// Writing `trait` changes the value alone; the setters also repaint and can be undone.
class CDiagBordure final : public CObjetLangage<CDiagBordure, ETypeModele::DiagBordure> {
public:
    /// The parts of `trait` that the elements of a selection may not share, one bit each.
    enum EMixte : uint32_t { kCouleurMixte = 1 << 0, kStyleMixte = 1 << 1, kEpaisseurMixte = 1 << 2 };
    static constexpr uint32_t kToutesParties = kCouleurMixte | kStyleMixte | kEpaisseurMixte;

    STTrait trait;

    CDiagBordure();
    explicit CDiagBordure(CDiagForme& element);
    explicit CDiagBordure(CDiagSelection& selection);
    ~CDiagBordure() override;

    void SetCouleur(CCouleur couleur);
    void SetEpaisseur(double epaisseur);
    /// The language counts styles from 1; one that is out of range is ignored.
    int32_t nGetStyleLangage() const;
    void SetStyleLangage(int32_t style);

    /// What stands for a selection: the parts, `EMixte` bits, that `trait` marks as mixed until they are set.
    void SetMixtes(uint32_t mixtes) { m_mixtes = mixtes; }

    /// The element's own border alone, one undo step; or, for a selection, each permitted element's, as the setters.
    /// What the source marks as mixed is none, and stays as it is.
    void vCopieDepuis(const CDiagBordure& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override;

private:
    /// A group's descendants change with it. The `EMixte` bits of `parties` are no longer mixed.
    void ModifieAvecAnnulation(const std::function<void(STTrait&)>& changement, uint32_t parties);
    void RemplaceTrait(STTrait nouveau);

    Poignee<CDiagForme> m_element;
    Ref<CDiagSelection> m_selection;
    uint32_t m_mixtes = 0;
};

class CDiagFond final : public CObjetLangage<CDiagFond, ETypeModele::DiagFond> {
public:
    CCouleur couleur = kFondParDefaut;

    CDiagFond();
    explicit CDiagFond(CDiagForme& element);
    explicit CDiagFond(CDiagSelection& selection);
    ~CDiagFond() override;

    /// Repaints and can be undone. A group's children keep their own fills, unless the change comes by a selection.
    void SetCouleur(CCouleur nouvelle);

    /// What stands for a selection whose fills differ: `couleur` marks that until it is set.
    void SetCouleurMixte() { m_bCouleurMixte = true; }

    /// One undo step, as the setter, which for a selection changes each permitted element. A source whose colour is
    /// mixed gives none.
    void vCopieDepuis(const CDiagFond& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override { RemplaceCouleur(kFondParDefaut); }

private:
    /// Its colour is no longer mixed.
    void RemplaceCouleur(CCouleur nouvelle);

    Poignee<CDiagForme> m_element;
    Ref<CDiagSelection> m_selection;
    bool m_bCouleurMixte = false;
};

}  // namespace zo
