// document/formats/paragraph_layouts.h: the paragraph format of one owner, whose changes are steps of the history.
#pragma once

#include <functional>
#include <optional>

#include "document/formats/format_target.h"
#include "document/formats/frame_conversion.h"

namespace zo {

/// Of a paragraph, a style or a list level; a level's borders and shading cannot be changed. Lengths are in
/// micrometres. Every operation takes the lock that it needs; without a target, it reads 0 and writes nothing.
class CMiseEnPageDoc : public CObjetRefCompte<> {
public:
    explicit CMiseEnPageDoc(CCibleFormat cible = {}) : m_cible(std::move(cible)) {}

    virtual IDocument* piGetHistoire() const { return m_cible.piGetHistoire(); }
    const CCibleFormat& Cible() const { return m_cible; }

    /// An indent, the space before or after, or `Interligne`: under the proportional rule, thousandths of a line.
    int32_t nGetLongueur(EValeurParagraphe code) const;
    void SetLongueur(EValeurParagraphe code, int32_t longueur);
    ERegleInterligne nGetRegleInterligne() const;
    void SetRegleInterligne(ERegleInterligne regle) { Modifie(EValeurParagraphe::RegleInterligne, regle); }
    virtual std::optional<EAlignementParagraphe> vGetAlignement() const;
    virtual void vSetAlignement(EAlignementParagraphe alignement) {
        Modifie(EValeurParagraphe::Alignement, alignement);
    }
    CXString sGetStyleParagraphe() const;

    /// The distance between a border and the text. A side without a border has none, and takes none.
    uint32_t nGetEspacementBordure(ECoteBordure cote) const;
    void SetEspacementBordure(ECoteBordure cote, uint32_t espace);
    void vLitBordures(ICadreVM& cadre) const;
    virtual bool vbAccepteBordures() const { return true; }
    virtual void vSetBordures(const STBordures& bordures);
    /// What a frame shows, over the borders as they are.
    void SetBorduresDuCadre(const ICadreVM& cadre) { vSetBordures(BorduresDe(cadre, Bordures())); }
    /// False, with the module's error, when what the frame shows would give a side a width that no file holds.
    bool bBorduresDuCadrePermises(const ICadreVM& cadre, CXError& erreur) const {
        const std::optional<STBordures> actuelles = Bordures();
        return bEpaisseursEnregistrables(BorduresDe(cadre, actuelles), actuelles, erreur);
    }

    /// Leaves `fond` as it is when parts of the owner differ.
    void vLitFond(IFondVM& fond) const;
    void SetFond(const ValeurFond& fond);
    /// What a background shows, over the shading as it is.
    void SetFondMontre(const IFondVM& fond) { SetFond(FondDe(fond, vGetFond())); }
    /// Automatic when the owner has no shading; giving that back to an owner without shading leaves it without.
    virtual CCouleur vGetCouleurOmbrage() const { return vGetRemplissage().value_or(kCouleurAutomatique); }
    void SetCouleurOmbrage(CCouleur couleur);

    /// Takes, in one step, those of the values above that both owners have, except the style. False, with the
    /// module's error and nothing taken, when that would give a side a width or a distance from the text that no file
    /// holds, and that the side does not hold already.
    bool bCopieDepuis(const CMiseEnPageDoc& source, CXError& erreur);

protected:
    struct EditionTrame {
        /// Given the shading in force, or null.
        std::function<bool(const ITrame*)> bUtile;
        std::function<void(ITrame&)> ecrit;
    };

    /// Calls `lit` under the lock, if the owner has borders and a shading.
    virtual void vLitDecor(const std::function<void(const IBorduresEtOmbrage&)>& lit) const;
    /// Nothing without a target, or when its parts differ.
    virtual std::optional<ValeurFond> vGetFond() const;
    virtual std::optional<CCouleur> vGetRemplissage() const;
    virtual void vModifieOmbrage(EditionTrame edition);

private:
    void Modifie(EValeurParagraphe code, ValeurParagraphe valeur);
    std::optional<STBordures> Bordures() const;

    const CCibleFormat m_cible;
};

/// A cell has borders and a shading of its own, and the alignment that its paragraphs have in common.
class CMiseEnPageDocCellule final : public CMiseEnPageDoc {
public:
    using CMiseEnPageDoc::CMiseEnPageDoc;

    std::optional<EAlignementParagraphe> vGetAlignement() const override;
    void vSetAlignement(EAlignementParagraphe alignement) override;
    void vSetBordures(const STBordures& bordures) override;

private:
    void vLitDecor(const std::function<void(const IBorduresEtOmbrage&)>& lit) const override;
    void vModifieOmbrage(EditionTrame edition) override;
};

}  // namespace zo
