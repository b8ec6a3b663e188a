// document/objects/formats/paragraph_layout_object.h: docMiseEnPage, the language's paragraph layout.
#pragma once

#include "abi/vm_collections.h"
#include "document/formats/paragraph_layouts.h"
#include "document/objects/document_object.h"
#include "module/frame_object.h"

namespace zo {

class CElementW_tc;
class CPlageDocument;

/// The borders of an owner as a frame. Each change that the language makes to it is a step of the history, for as long
/// as the language keeps it.
class CBordureDocVM final : public CCadreVM {
public:
    CBordureDocVM(IVMHote* vm, Ref<CMiseEnPageDoc> miseEnPage);

    /// Shows the borders as they are now.
    void Relit();
    /// Takes another frame, and applies it once. False, with the call's error, when the frame refused the copy or has a
    /// line that no file holds: the borders are then as they were.
    bool Remplace(const ICadreVM& source, const STAppel& appel);

private:
    /// Makes the owner's borders follow the frame, or refuses what they cannot hold.
    void SuitCadre(IVMHote* vm, ICadreVM& cadre);

    const Ref<CMiseEnPageDoc> m_miseEnPage;
    CVeilleValeur<ICadreVM> m_veille;
};

struct STMiseEnPageLiee {
    Ref<CMiseEnPageDoc> miseEnPage;
    /// Made on first request.
    Ref<CBordureDocVM> bordure{};
    Ref<IFondVM> fond{};
    Ref<IEcouteurValeur> veilleFond{};
};

/// A front over the layout of some owner, with lengths in millimetres. Without one, it reads 0 and writes nothing. A
/// change asked for while a step is under way is refused, as the history refuses it, and says so in `erreur`.
class CDocMiseEnPageVM final : public CObjetDocument<CDocMiseEnPageVM, ETypeModele::DocMiseEnPage, STMiseEnPageLiee> {
public:
    CDocMiseEnPageVM() = default;
    /// `repli` stands for what of the owner outlives the document's content, once the document lets go of it.
    explicit CDocMiseEnPageVM(Ref<CMiseEnPageDoc> miseEnPage, Ref<CMiseEnPageDoc> repli = nullptr);

    /// Under the proportional rule, `Interligne` is a number of lines.
    double dGetLongueur(EValeurParagraphe code) const;
    void SetLongueur(EValeurParagraphe code, double longueur, CXError& erreur);
    double dGetEspacementBordure(ECoteBordure cote) const;
    void SetEspacementBordure(ECoteBordure cote, double espace, CXError& erreur);
    ERegleInterligne nGetRegleInterligne() const;
    void SetRegleInterligne(int32_t regle, CXError& erreur);
    /// Left, centre, right, justified; -1 for none in common, which is not written.
    int32_t nGetAlignement() const;
    void SetAlignement(int32_t alignement, CXError& erreur);
    CCouleur GetCouleurOmbrage() const;
    void SetCouleurOmbrage(CCouleur couleur, CXError& erreur);

    /// The same object at each call, brought up to date; changing it changes the owner.
    Ref<CBordureDocVM> pclGetBordure(const STAppel& appel);
    /// A null frame says nothing of the borders to take: it is refused.
    void SetBordure(const ICadreVM* cadre, const STAppel& appel);
    Ref<IFondVM> piGetFond(const STAppel& appel);

    Ref<ICollectionVM> piGetTabulations() const;

    /// Takes the values; the owner stays.
    void vCopieDepuis(const CDocMiseEnPageVM& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override {}

private:
    CMiseEnPageDoc* pclMiseEnPage() const { return Cible().miseEnPage.get(); }
    /// Whether there is an owner to write, whose history does not refuse the change.
    bool bEcrivable(CXError& erreur) const;

    /// A fragment's, which reads as a range without a piece once the document has let go of it.
    bool m_bPlage = false;
};

Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(Ref<CPlageDocument> plage);
/// Of a paragraph (`{histoire, paragraphe}`), a style or a list level.
Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(CCibleFormat cible);
Ref<CDocMiseEnPageVM> pclCreeDocMiseEnPageVM(IDocument* histoire, CElementW_tc& cellule);

}  // namespace zo
