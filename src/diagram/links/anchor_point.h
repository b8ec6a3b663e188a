// diagram/links/anchor_point.h: a point of an element's box to which links attach, the language's diagPointDAttache.
#pragma once

#include <list>

#include "diagram/model/elements/element.h"

namespace zo {

class CDiagExtremite;

/// Its position is in percent of the box, so that it follows every move, resize and rotation of its element.
///
/// It keeps neither its element nor its links alive: the element holds it, and so does each attached end.
class CDiagPointDAttache final : public CObjetLangage<CDiagPointDAttache, ETypeModele::DiagPointDAttache> {
public:
    /// The identifier of no anchor point.
    static constexpr int64_t kSansIdentifiant = 0;
    static constexpr CPointF kCentre{50, 50};

    /// Takes a new identifier.
    explicit CDiagPointDAttache(CDiagForme* element = nullptr);
    CDiagPointDAttache(const CDiagPointDAttache&) = delete;
    CDiagPointDAttache& operator=(const CDiagPointDAttache&) = delete;

    /// An identifier above all those made or read so far.
    static int64_t nNouvelIdentifiant();
    /// The identifier that the next point will take: the points made from now on take it or one above.
    static int64_t nProchainIdentifiant();
    /// Keeps the points made from now on from taking `identifiant`, which a file or a link end names.
    static void ReserveIdentifiant(int64_t identifiant);
    /// Names the point in files, in copies and in link ends.
    int64_t nGetIdentifiant() const { return m_nIdentifiant; }
    void SetIdentifiant(int64_t identifiant);

    CDiagForme* pclGetElement() const { return m_element.get(); }
    /// Among the points of its element, rather than a copy that only names the element.
    bool bTenu() const;
    /// The element whose list holds it; none when it is free.
    const CDiagForme* pclGetElementTenant() const;
    /// Whether it may become a point of `element`: its own element and the links on it lie in the same diagram as
    /// `element`, or one of them in none.
    bool bPeutPasserA(const CDiagForme& element) const;
    /// Whether the ends on it may hang on `element`: their links lie in its diagram, or it or they in none.
    bool bLiensPeuventSuivre(const CDiagForme& element) const;
    /// The element for the language, which gets a new plain one when there is none.
    Ref<CDiagForme> pclGetElementLangage() const;

    CPointF GetPositionPourcent() const { return m_position; }
    /// Both values within 0 to 100, where the model holds a point; one that is no number is 0.
    static CPointF PourcentsBornes(CPointF position);
    /// Brings both values within 0 to 100, and takes the attached links along. Nothing is recorded.
    void SetPositionPourcent(CPointF position);
    /// The language's setter: the same, as an undo step of the element.
    void ModifiePositionPourcent(CPointF position);
    /// In the coordinates of the element's parent. False, with `point` untouched, without an element.
    bool bGetPositionAbsolue(CPointF& point, bool bAvecRotation = true) const;
    /// In the coordinates of the children of `groupe`, where a link among them meets the point: a link inside a group
    /// may hang on an element of an enclosing one.
    bool bGetPositionDans(const CDiagGroupe* groupe, CPointF& point) const;
    /// Whether the square that catches the pointer around the anchor point holds `point`.
    bool bTestPoint(CPointF point) const;

    bool bSurBordVertical() const { return m_position.x == 0 || m_position.x == 100; }
    bool bSurBordHorizontal() const { return m_position.y == 0 || m_position.y == 100; }
    bool bEstInterieur() const {
        return m_position.x > 0 && m_position.x < 100 && m_position.y > 0 && m_position.y < 100;
    }

    /// A temporary point goes when its element stops showing its anchor points.
    bool bEstTemporaire() const { return m_bTemporaire; }
    void SetTemporaire(bool bTemporaire) { m_bTemporaire = bTemporaire; }
    /// The target of the link end that is being dragged.
    bool bEstEnSurbrillance() const { return m_bSurbrillance; }
    void SetSurbrillance(bool bSurbrillance) { m_bSurbrillance = bSurbrillance; }
    /// The point that stands for the whole element while its anchor points are shown.
    bool bEstCentre() const { return m_bCentre; }
    void SetCentre(bool bCentre) { m_bCentre = bCentre; }

    /// Calls `action(CDiagLien&, EBoutLien)` for the links that finish here, then for those that start here. The
    /// action must not attach or detach an end.
    template <class Action>
    void PourChaqueLien(Action&& action) const {
        for (CDiagLien* lien : m_liensEntrants) action(*lien, EBoutLien::Arrivee);
        for (CDiagLien* lien : m_liensSortants) action(*lien, EBoutLien::Depart);
    }
    /// Computes and repaints every attached link.
    void RecalculeLiens() const;

    /// Takes the identifier, the position and the element. A point that its element holds takes only the position,
    /// as an undo step of that element. A waiting point attaches its end to `source` instead, as an undo step of the
    /// end's link.
    void vCopieDepuis(const CDiagPointDAttache& source, const STAppel& appel) override;
    /// Frees the attached ends and moves the point to (0, 0), as one undo step; the point stays its element's.
    void vReinitialise(const STAppel& appel) override;

private:
    friend class CCollectionPointsDAttache;
    friend class CDiagExtremite;

    /// Each end keeps its place in the list, and leaves it at the latest when its link is destroyed.
    using TLiens = std::list<CDiagLien*>;

    TLiens& Liens(EBoutLien bout) { return bout == EBoutLien::Depart ? m_liensSortants : m_liensEntrants; }
    CDiagExtremite* pclPremiereExtremite() const;

    int64_t m_nIdentifiant;
    Poignee<CDiagForme> m_element;
    CPointF m_position;
    TLiens m_liensEntrants, m_liensSortants;
    bool m_bTemporaire = false, m_bSurbrillance = false, m_bCentre = false;
    bool m_bEnAttente = false;  ///< Made by `CDiagExtremite::pclCreePointDAttacheAttente`.
};

/// The point, given among the children of `depuis`, among those of `vers`: through the groups that lie between them in
/// the tree, turns and all. Unchanged when either is none, or when they are in different trees.
CPointF PointEntreGroupes(CPointF point, const CDiagGroupe* depuis, const CDiagGroupe* vers);

}  // namespace zo
