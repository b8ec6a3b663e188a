// ooxml/tree/alternate_content.h: markup compatibility, by which a file offers newer content beside a fallback.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ooxml/tree/container.h"

namespace zo {

/// The children of a choice that is understood are what they would be in place of the alternate content; those of any
/// other are unknown elements.
class CElementMc_Choice final : public CElementDecrit<CElementMc_Choice, ETypeElement::Mc_Choice, CConteneurOOXML> {
public:
    /// Whether it requires only the namespaces of shapes, canvases and groups.
    bool bEstCompris() const { return m_bCompris; }

    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;

private:
    /// Absent when the file gave none, and then written back without it: an empty one would tell other readers that
    /// the Choice requires nothing.
    std::optional<std::string> m_sRequis;
    bool m_bCompris = false;
};

class CElementMc_Fallback final
    : public CElementDecrit<CElementMc_Fallback, ETypeElement::Mc_Fallback, CConteneurOOXML> {
public:
    ElementPossede pclCreeEnfant(const STNomLu& nom) override;
    void vEcrit(CContexteEcritureXML& contexte) const override;
};

/// Its list holds the choices. The document's events come from one branch only, and all are written back, with the
/// attributes that it was read with.
class CElementMc_AlternateContent final
    : public CElementDecrit<CElementMc_AlternateContent, ETypeElement::Mc_AlternateContent, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementMc_Fallback> repli;

    /// The first choice that is understood, else the fallback, else null.
    CConteneurOOXML* pclGetBranche() const;
    /// The elements of that branch, in order, where each alternate content among them stands for the elements of the
    /// branch that it takes in turn.
    std::vector<const CElementOOXML*> ElementsPris() const;

    /// Under an element whose rows read values into its fields (`detenteur`, its parent to be), the branch stays as it
    /// was read and gives the holder its values, and copies of its elements that have a field of their own there or
    /// join the holder's list; it writes them back as they were read for as long as the holder keeps what was read,
    /// and otherwise what the holder holds, in their place and in that of the same elements in the other branches. An
    /// element of the list that the holder has changed or taken out makes the holder write all that the branch gave
    /// it in its own place, and the wrapper nothing, as if the branch had been unwrapped. An alternate content in the
    /// branch gives what its own branch taken holds, and is written back whole within the wrapper. False, with nothing
    /// given, when the holder is in no part and the branch holds elements of the holder's classes, which are told from
    /// their copies only by what they write in a part: the branch must then take the wrapper's place. A file's
    /// elements are read in their part, and a copy of a holder brings the values of its alternate contents with it, so
    /// this is only for a holder that is read outside any part.
    bool bDonneValeurs(CElementOOXML& detenteur);
    /// Adds the rows of its holder whose values it writes.
    void AjouteLignesDonnees(std::vector<size_t>& lignes) const;
    /// Once its holder is read, notes what the holder writes for each row that only its other branches offer, so that
    /// they write them as read for as long as the holder writes the same.
    void RetientValeursAuDehors(const CElementOOXML& detenteur);
    /// How a holder writes the alternate contents in its list.
    struct STEcriture {
        /// What the holder does not write: the copies that an alternate content writes as it read them, and the
        /// alternate contents that have let go of theirs.
        std::vector<const CElementOOXML*> nonEcrits;
        /// Those whose copies the holder has changed, which write nothing: their rows are the holder's again.
        std::vector<const CElementMc_AlternateContent*> laches;
    };
    /// Its copies are found again by what they write in `partie`, where the holder is written, which it need not be in.
    static STEcriture Ecriture(const CElementOOXML& detenteur, const CPartieOOXML& partie);
    /// Once it has let go of its copies, writes in its place what only its branch holds: the unknown elements that
    /// `detenteur` has no row of values for.
    void EcritResteDeLaBranche(const CElementOOXML& detenteur, CContexteEcritureXML& contexte) const;
    /// Writes the attributes and children of a branch, which stands in an alternate content.
    static void EcritBranche(const CConteneurOOXML& branche, CContexteEcritureXML& contexte);

    EVisite vnAccepteVisiteur(IVisiteurDOM& visiteur) override;
    EVisite vnVisiteModele1(IVisiteurGraphique&) override { return EVisite::Continue; }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;

private:
    /// A value that the branch gave to its holder, and what that row wrote then.
    struct STValeurDonnee {
        size_t rang;
        std::string empreinte;
    };

    uint32_t vnCalculeLongueur() const override;

    using ElementsTenus = std::vector<const CElementOOXML*>;
    /// For each element that the branch gave to the list of `detenteur`, the holder's copy that still writes as it
    /// did, or null; `tenus` holds those that an earlier alternate content has found already, and gets these.
    ElementsTenus Correspondances(const CElementOOXML& detenteur, const CPartieOOXML& partie,
                                  ElementsTenus& tenus) const;

    std::vector<STValeurDonnee> m_valeurs;
    /// The rows that only the other branches offer, and what the holder wrote for them once it was read.
    std::vector<STValeurDonnee> m_valeursAuDehors;
    /// What each element of the branch that joined the holder's list wrote when it was read, in the branch's order.
    std::vector<std::string> m_empreintesListe;
    /// Its values have been read: a copy of it comes with the holder's own fields.
    bool m_bValeursLues = false;
};

/// Hands the children of the chosen branch to `parent`, in order. One that was kept as read, for a value of the
/// parent, is read into the parent's field.
void DepileAlternateContent(CElementOOXML& parent, CElementMc_AlternateContent& alternatives);

/// Once `detenteur` is read, lets each alternate content that gave it values note what it writes beside them.
void RetientValeursAuDehors(CElementOOXML& detenteur);

}  // namespace zo
