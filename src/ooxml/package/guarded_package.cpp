// ooxml/package/guarded_package.cpp: every operation of a package that the host holds, behind the boundary's guard.
#include "ooxml/package/guarded_package.h"

#include "module/guard.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/package.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

#define ZO_PAQUET(...) ZO_GARDE(*m_cible, IPaquetDocx, __VA_ARGS__)
/// An operation that changes what the package holds: the holder is told once it is over, also when it fails, which
/// may have changed the package in part.
#define ZO_PAQUET_ECRIT(Retour, Nom, Parametres, Arguments)            \
    Retour Nom Parametres override {                                   \
        return EcritContenu(&IPaquetDocx::Nom ZO_ARGUMENTS Arguments); \
    }
class CPaquetGarde final : public TGarde<IPaquetDocx, CPaquetDocx> {
public:
    CPaquetGarde(CPaquetDocx* paquet, std::function<void(bool)> apresEcriture)
        : TGarde(paquet), m_apresEcriture(std::move(apresEcriture)) {}

private:
    const std::function<void(bool)> m_apresEcriture;

    template <class Operation, class... Arguments>
    auto EcritContenu(Operation operation, Arguments&... arguments) {
        [[maybe_unused]] const auto vivante = GardeEnVie(*m_cible);
        struct STApres {
            const std::function<void(bool)>& apres;
            ~STApres() {
                if (apres) SansException([&] { apres(true); });
            }
        };
        return SansException(
            [&] {
                const STApres apres{m_apresEcriture};
                return (m_cible.get()->*operation)(arguments...);
            },
            pErreurParmi(arguments...));
    }

public:
public:
    EVisite nAccepteVisiteurDocument(IVisiteurDocument* visiteur) override {
        return PasseOuEchoue<EVisite::Arrete>(*m_cible, &IPaquetDocx::nAccepteVisiteurDocument, visiteur);
    }
    ZO_PAQUET(IConteneurHistoire*, piGetConteneurHistoire, (), (), const)
    ZO_PAQUET(CPartieOOXML*, pclGetPartieDocument, (), (), const)
    CPaquetDocx* pclGetObjetPaquet() override { return m_cible.get(); }
    EVisite nAccepteVisiteurDOM(IVisiteurDOM& visiteur) override {
        return PasseOuEchoue<EVisite::Arrete>(*m_cible, &IPaquetDocx::nAccepteVisiteurDOM, visiteur);
    }
    ZO_PAQUET(uint32_t, nGetCouleurFond, (), (), const)
    ZO_PAQUET(int32_t, nGetTabulationDefaut, (), (), const)
    ZO_PAQUET_ECRIT(void, Reinitialise, (), ())
    ZO_PAQUET_ECRIT(bool, bNouveau, (CXError & erreur), (erreur))
    ZO_PAQUET(CXString, GetNomFichier, (), (), const)
    ZO_PAQUET(void, Ferme, (), ())
    ZO_PAQUET(bool, bLectureSeule, (), (), const)
    ZO_PAQUET(CValeurVM, GetPropriete, (EProprieteDocument propriete), (propriete), const)
    Ref<IPaquetDocx> pclClone(CXError& erreur, IObservateurClone* observateur) const override {
        return SansException(
            [&] {
                Ref<IPaquetDocx> copie = m_cible->pclClone(erreur, observateur);
                return copie ? pclGardePaquet(Ref(copie->pclGetObjetPaquet())) : nullptr;
            },
            &erreur);
    }
    ZO_PAQUET(CXString, GetTexteBrut, (), ())
    ZO_PAQUET(CPartieDocx_numbering*, piGetNumerotations, (), (), const)
    ZO_PAQUET(CPartieDocx_numbering*, piGetOuCreeNumerotations, (), ())
    ZO_PAQUET(CPartieDocx_styles*, piGetStyles, (), (), const)
    ZO_PAQUET(ITheme*, piGetTheme, (), (), const)
    ZO_PAQUET_ECRIT(Ref<ITheme>, piRemplaceTheme, (ITheme * theme), (theme))
    ZO_PAQUET(bool, bSuiviRevisions, (), (), const)
    /// A property that could not be set leaves the document as it was.
    bool SetPropriete(EProprieteDocument propriete, const CValeurVM& valeur) override {
        const bool bFait = Passe(&IPaquetDocx::SetPropriete, propriete, valeur);
        if (bFait && m_apresEcriture) SansException([&] { m_apresEcriture(false); });
        return bFait;
    }
    ZO_PAQUET(bool, bEntetesPairesImpaires, (), (), const)
    ZO_PAQUET_ECRIT(void, SetEntetesPairesImpaires, (bool bActif), (bActif))
    /// The host's own to fill; it takes nothing here.
    std::vector<Ref<IObjetRefCompte>>& pclGetObjetsAttaches() override { return m_cible->pclGetObjetsAttaches(); }
    ZO_PAQUET(bool, bADocument, (), (), const)
    ZO_PAQUET(CPartieDocx_fontTable*, piGetTablePolices, (), (), const)
    ZO_PAQUET_ECRIT(bool, bOuvreFichier,
                    (IFournisseurFichiers * fournisseur, std::u16string_view chemin, bool bEcriture, CXError& erreur,
                     std::u16string_view motDePasse, EStatutOuverture* statut),
                    (fournisseur, chemin, bEcriture, erreur, motDePasse, statut))
    ZO_PAQUET_ECRIT(bool, bOuvreTampon,
                    (std::span<const uint8_t> octets, CXError& erreur, std::u16string_view motDePasse,
                     EStatutOuverture* statut),
                    (octets, erreur, motDePasse, statut))
    ZO_PAQUET(bool, bEnregistreFichier, (CXError & erreur, std::u16string_view chemin, std::u16string_view motDePasse),
              (erreur, chemin, motDePasse))
    ZO_PAQUET(bool, bEnregistreTampon, (CXBuffer & octets, CXError& erreur, std::u16string_view motDePasse),
              (octets, erreur, motDePasse))
    ZO_PAQUET_ECRIT(void, SetCouleurFond, (uint32_t couleur), (couleur))
    ZO_PAQUET(void, OublieMotDePasse, (), ())
};
#undef ZO_PAQUET_ECRIT
#undef ZO_PAQUET

}  // namespace

Ref<IPaquetDocx> pclGardePaquet(Ref<CPaquetDocx> paquet, std::function<void(bool bContenu)> apresEcriture) {
    if (!paquet) return nullptr;
    return Cree<CPaquetGarde>(paquet.get(), std::move(apresEcriture));
}

}  // namespace zo
