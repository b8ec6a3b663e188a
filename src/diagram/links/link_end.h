// diagram/links/link_end.h: one end of a link, the language's diagExtrémité.
#pragma once

#include <functional>

#include "diagram/links/anchor_point.h"

namespace zo {

class CDiagSelection;

/// The side of its element that an attached end meets.
enum class ECoteAttache : uint32_t { Gauche = 0, Droite = 1, Bas = 2, Haut = 3 };

/// `Mixte`, here and below, is for what stands for a selection whose links differ.
enum class EStyleExtremite : int32_t { Mixte = -1, Aucun, FlecheEncochee, Fleche, Rond, Carre, Losange };

/// Where an attached end stops.
enum class EModeAttache : int32_t {
    Mixte = -1,
    Automatique = 0,  ///< On the outline for an anchor point inside its element, else on the anchor point.
    SurPoint = 1,
    SurBoite = 2,
    SurContour = 3,
};

/// What follows a change of anchor point.
enum class EEffetAttache {
    Recalcule = 0,         ///< The link is computed and repainted; the end's identifier stays.
    Aucun = 1,             ///< The caller sees to the link.
    PrendIdentifiant = 2,  ///< As `Recalcule`, and the end takes the point's identifier.
};

struct STPositionAttache {
    CPointF position;
    int64_t identifiant = CDiagPointDAttache::kSansIdentifiant;
    bool operator==(const STPositionAttache&) const = default;
};

/// An end is free (no identifier), attached (an identifier and an anchor point), or has only an identifier, which
/// `CDiagLien::RelieExtremites` resolves. One that outlives its link is free.
class CDiagExtremite final : public CObjetLangage<CDiagExtremite, ETypeModele::DiagExtremite> {
public:
    using TChangement = std::function<void(CDiagExtremite&)>;

    /// The end of a link that stands for a selection has that selection, and no link.
    CDiagExtremite(CDiagLien& lien, EBoutLien bout, CPointF position);
    CDiagExtremite(const CDiagExtremite&) = delete;
    CDiagExtremite& operator=(const CDiagExtremite&) = delete;
    ~CDiagExtremite() override;

    CDiagLien* pclGetLien() const { return m_pLien; }
    EBoutLien eGetBout() const { return m_eBout; }
    /// In the coordinates of the link's parent.
    CPointF GetPosition() const { return m_position; }
    ECoteAttache eGetCote() const { return m_eCote; }
    EStyleExtremite eGetStyle() const { return m_eStyle; }
    bool bEstFleche() const {
        return m_eStyle == EStyleExtremite::FlecheEncochee || m_eStyle == EStyleExtremite::Fleche;
    }
    EModeAttache eGetModeAttache() const { return m_eModeAttache; }
    /// The size of the mark, which grows with the width of the line.
    double dGetTailleFleche() const;
    bool bTestPointExtremite(CPointF point) const;

    // These write the field, and nothing more.

    void SetPosition(CPointF position) { m_position = position; }
    void Replace(CPointF position, ECoteAttache cote) {
        m_position = position;
        m_eCote = cote;
    }
    void SetStyle(EStyleExtremite style) { m_eStyle = style; }
    void SetModeAttache(EModeAttache mode) { m_eModeAttache = mode; }
    void SetIdentifiant(int64_t identifiant) { m_nIdentifiant = identifiant; }

    // Attachment.

    int64_t nGetIdentifiant() const { return m_nIdentifiant; }
    CDiagPointDAttache* pclGetPointDAttache() const { return m_pointDAttache.get(); }
    CDiagForme* pclGetElementAttache() const { return m_pointDAttache ? m_pointDAttache->pclGetElement() : nullptr; }
    /// An identifier and a point that places the end. The waiting point that the language was handed attaches nothing
    /// until an element's point is assigned to it: reading it leaves the end, its link's moves and its route as they
    /// were.
    bool bEstAttachee() const { return m_nIdentifiant != CDiagPointDAttache::kSansIdentifiant && bPlaceeParSonPoint(); }
    STPositionAttache GetPositionEtAttache() const { return {m_position, m_nIdentifiant}; }
    /// Where its anchor point lies, in the coordinates of the link's parent; its own position when not attached, and
    /// along an axis where the anchor lies beyond every number there.
    CPointF GetPositionAncrage() const;
    /// The same, but beyond every number along such an axis.
    CPointF GetPositionAncrageBrute() const;
    /// Whether the end is attached and follows its point: an element that the language has taken out of the link's
    /// diagram leaves it where it was, as its own changes do (`CDiagPointDAttache::RecalculeLiens`), once the end has
    /// joined it.
    bool bSuitPointDAttache() const;
    /// From the coordinates of the link's parent into those of the attached element's parent, and back: the two
    /// differ for a link inside a group that hangs on an element outside it.
    CPointF VersRepereElement(CPointF point) const;
    CPointF DepuisRepereElement(CPointF point) const;

    /// Attaches to `point`, or detaches. Nothing without a link, or when the point is the one held.
    void SetPointDAttache(CDiagPointDAttache* point, EEffetAttache effet);
    /// Moves the end, and attaches it to the point of that identifier if the link's group can find one.
    void SetPositionEtAttache(const STPositionAttache& cible);
    /// Whether `SetPositionEtAttache(cible)` would leave the end where it is, on the point that it hangs on: the
    /// waiting point that the language was handed hangs it on none.
    bool bGardePositionEtAttache(const STPositionAttache& cible) const;
    /// Moves the end, names that identifier and holds `point`, which nothing looks up: what an undo gives back.
    void ReplaceAttache(const STPositionAttache& cible, CDiagPointDAttache* point);
    /// The anchor point for the language. An end without one gets a waiting point: assigning an element's anchor point
    /// to it attaches the end.
    Ref<CDiagPointDAttache> pclCreePointDAttacheAttente();
    /// Takes the place and the look of `source`, and is free afterwards.
    void CopieExtremite(const CDiagExtremite& source);

    // Changes with undo.

    /// `changement` is kept for redo. For a selection, it goes to that end of each of its links, unless `bGarde` says
    /// that each of them already holds what it would give: then there is no step, as there is none from a link's own.
    void ModifieAvecAnnulation(const TChangement& changement,
                               const std::function<bool(const CDiagExtremite&)>& bGarde = {});
    /// Both refuse an end that its anchor point places: any point but the waiting one, which lies nowhere.
    bool bModifieX(double x, CXError& erreur) { return bModifieCoordonnee(&CPointF::x, x, erreur); }
    bool bModifieY(double y, CXError& erreur) { return bModifieCoordonnee(&CPointF::y, y, erreur); }
    /// Both ignore a value that is unknown or unchanged.
    void ModifieStyle(EStyleExtremite style);
    void ModifieModeAttache(EModeAttache mode);

    /// The language cannot assign an end.
    void vCopieDepuis(const CDiagExtremite& source, const STAppel& appel) override;
    /// Gives the end its first style, as an undo step of its link; what stands for a selection changes only itself.
    void vReinitialise(const STAppel&) override;

private:
    /// `position`, but its own place along an axis where `position` is beyond every number.
    CPointF PlaceTenue(CPointF position) const;
    friend class CDiagLien;

    bool bSerialiseExtremite(CArchiveDiagramme& archive);
    /// Whether the point held is the waiting one that the language was handed, which no element holds.
    bool bTientPointEnAttente() const;
    /// Whether the point held decides where the end lies, so that a place given to the end would not stay.
    bool bPlaceeParSonPoint() const { return m_pointDAttache && !bTientPointEnAttente(); }
    /// Holds `point` in place of the former one, and moves the link from one's list to the other's.
    void TientPointDAttache(CDiagPointDAttache* point);
    /// The point of that identifier that the link's group finds, if any.
    CDiagPointDAttache* pclPointDIdentifiant(int64_t identifiant) const;
    void QuitteLien();
    /// Free at `position`, with the look of a new end.
    void Reinitialise(CPointF position);
    void RelieParIdentifiant(EEffetAttache effet);
    bool bModifieCoordonnee(double CPointF::*coordonnee, double valeur, CXError& erreur);

    /// The second moment of a change of attachment, in which the end joins its point wherever that lies: the language
    /// may attach a link to a shape that it has not added yet.
    void RejointApresAttache();

    // The steps of `CDiagLien::RecalculeLien`.
    void RejointPointDAttache();
    void CalculeCoteAttache();
    void AjusteExtremiteContour();

    CDiagLien* m_pLien;  ///< Cleared by the link's destructor.
    Ref<CDiagSelection> m_selection;
    int64_t m_nIdentifiant = CDiagPointDAttache::kSansIdentifiant;
    Ref<CDiagPointDAttache> m_pointDAttache;
    CDiagPointDAttache::TLiens::iterator m_inscription;  ///< Valid while there are a link and an anchor point.
    CPointF m_position;
    ECoteAttache m_eCote = ECoteAttache::Gauche;
    EStyleExtremite m_eStyle = EStyleExtremite::FlecheEncochee;
    EModeAttache m_eModeAttache = EModeAttache::Automatique;
    EBoutLien m_eBout;
    bool m_bRejoint = false;  ///< During `RejointApresAttache`.
};

}  // namespace zo
