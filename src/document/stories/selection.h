// document/stories/selection.h: the selection of a story, through which edits also reach its live ranges.
#pragma once

#include <atomic>

#include "document/document_interface.h"
#include "document/stories/range.h"
#include "runtime/restore_list.h"

namespace zo {

enum class EModeSelection : uint32_t { Curseur = 0, Mot = 1, Paragraphe = 2 };
/// The part of a page in which a story is shown.
enum class EZonePage : uint32_t { Entete = 0, Corps = 1, Pied = 2 };

class ISuiviSelection : public IObjetRefCompte {
public:
    virtual uint32_t nGetVersion() const { return 1; }  // 2
    /// Puts the caret at a position, or selects the word or the paragraph there.
    virtual void Place(uint32_t position, EModeSelection mode) = 0;  // 3
    /// Moves the selection and the live ranges. Answers the record that puts them back; null when no text has moved.
    virtual Ref<IRestauration> NotifieModification(const CModificationTexte& avis) = 0;  // 4
    virtual void EtendA(uint32_t position) = 0;                                          // 5
    virtual void SetPlage(uint32_t debut, int32_t etendue) = 0;                          // 6
    virtual ICurseurSelection& Curseur() = 0;

protected:
    ~ISuiviSelection() = default;
};

/// Any thread may read the selection. Every change of it is published once.
class CSuiviSelection final : public CObjetRefCompte<ISuiviSelection>, public CCiblePoignee {
public:
    static constexpr double kSansAbscisse = -1;

    /// That of a header or footer starts as a caret at 0; any other, without a selection.
    explicit CSuiviSelection(IDocument& histoire);
    ~CSuiviSelection() override;
    /// Its holder is being destroyed.
    void Detache();

    /// Null once detached.
    IDocument* piGetHistoire() const { return m_piHistoire; }
    EZonePage eGetZone() const { return m_eZone; }
    /// The identity of a text box's story; 0 for any other.
    uint64_t nGetElement() const { return m_nElement; }
    CRegistrePlages& Plages() const { return *m_plages; }

    /// The anchor; `kSansPosition` until there is a selection.
    uint32_t nGetDebut() const { return m_etat.load().debut; }
    /// From the anchor to the active end; 0 for a caret.
    int32_t nGetEtendue() const { return m_etat.load().etendue; }
    /// Forwards, whichever way it runs; empty at 0 when there is none.
    STEtendue Etendue() const;
    /// False unless the extent is 0 or 1; `bCurseur` then tells which.
    bool bEstVide(bool& bCurseur) const;
    STPlageOrdonnee GetPlageOrdonnee(bool bOrdreAncre = false) const;

    void Place(uint32_t position, EModeSelection mode = EModeSelection::Curseur) override;
    void EtendA(uint32_t position) override;
    /// The same, with the moving end on the given side of a line break at `position`.
    void EtendACote(uint32_t position, bool bEnFinDeLigne);
    /// A range set from elsewhere (a bookmark, the language, a click) stands at the start of the next line where a
    /// line breaks at its position.
    void SetPlage(uint32_t debut, int32_t etendue) override;
    /// The same, on the given side of such a break.
    void SetPlageCote(uint32_t debut, int32_t etendue, bool bEnFinDeLigne);
    ICurseurSelection& Curseur() override { return m_curseur; }
    /// Moves the anchor and keeps the extent.
    void DefinitDebut(uint32_t position, bool bGardeColonne = false);
    void Replie();
    void SelectionnePoint(uint32_t position, EModeSelection mode);

    /// Whether the caret stands at the end of a line, rather than at the start of the next.
    bool bEnFinDeLigne() const { return m_bFinDeLigne; }
    void SetEnFinDeLigne(bool bEnFin) { m_bFinDeLigne = bEnFin; }
    /// The same for the moving end of a selection that has an extent.
    bool bExtremiteEnFinDeLigne() const { return m_bExtremiteEnFin; }
    /// The abscissa that vertical moves aim at.
    double dGetAbscisse() const { return m_dAbscisse; }
    void SetAbscisse(double x) { m_dAbscisse = x; }
    /// Takes `x`, where the selection (`debut`, `etendue`, on the side `bEnFinDeLigne` of a line break) was drawn, as
    /// the abscissa when it has none, unless the selection has moved since, if only to the other side of such a break:
    /// a drawing may finish after the move that it did not show.
    void ProposeAbscisse(uint32_t debut, int32_t etendue, bool bEnFinDeLigne, double x);

    Ref<IRestauration> NotifieModification(const CModificationTexte& avis) override;
    void PublieModifications();

private:
    struct alignas(8) STEtat {
        uint32_t debut = kSansPosition;
        int32_t etendue = 0;

        bool operator==(const STEtat&) const = default;
    };

    /// `bAutreCote`: the side of the line break changed, which is published even when the state stays.
    /// `bExtremiteEnFin`: the side of the moving end, which is not drawn.
    void Change(STEtat nouvel, bool bGardeColonne, bool bAutreCote = false, bool bExtremiteEnFin = false);
    /// Puts back a state that an edit moved, and tells of it if it can; `bAutreCote` as for `Change`.
    void Remet(STEtat ancien, bool bAutreCote = false) noexcept;
    STEtat EtatApres(STEtat etat, const CModificationTexte& avis) const;
    void PerimeCaches() const;

    std::atomic<IDocument*> m_piHistoire;
    const EZonePage m_eZone;
    const uint64_t m_nElement;
    const Ref<CRegistrePlages> m_plages;
    std::atomic<STEtat> m_etat;
    std::atomic<bool> m_bFinDeLigne{false};
    std::atomic<bool> m_bExtremiteEnFin{false};
    std::atomic<double> m_dAbscisse{kSansAbscisse};
    CCurseurSelection m_curseur{*this};
    CAbonnement m_surSuppression;
};

}  // namespace zo
