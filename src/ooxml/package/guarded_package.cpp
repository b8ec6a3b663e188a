// ooxml/package/guarded_package.cpp: every operation of a package that the host holds, behind the boundary's guard.
#include "ooxml/package/guarded_package.h"

#include <functional>
#include <type_traits>

#include "module/guard.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/document_locks.h"
#include "ooxml/package/package.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

#define ZO_PAQUET(...) ZO_GARDE(*m_cible, IPaquetDocx, __VA_ARGS__)
/// An operation that changes what the package holds, under the lock of the document that holds it: the holder is told
/// once it is over, also when it fails, which may have changed the package in part.
#define ZO_PAQUET_ECRIT(Retour, Nom, Parametres, Arguments)               \
    Retour Nom Parametres override {                                      \
        return EcritVerrouille(&IPaquetDocx::Nom ZO_ARGUMENTS Arguments); \
    }
/// One that changes the package but nothing that the history holds, such as a save, which dates it: under the lock too.
#define ZO_PAQUET_VERROUILLE(Retour, Nom, Parametres, Arguments)     \
    Retour Nom Parametres override {                                 \
        return Verrouille(&IPaquetDocx::Nom ZO_ARGUMENTS Arguments); \
    }
/// One that reads what the package holds, under the read lock of the document that holds it: an edit on another thread
/// would change it under the read.
#define ZO_PAQUET_LIT(Retour, Nom, Parametres, Arguments)                      \
    Retour Nom Parametres const override {                                     \
        return Lit([&](CPaquetDocx& paquet) { return paquet.Nom Arguments; }); \
    }
/// One that replaces the whole content, which the holder runs.
#define ZO_PAQUET_REMPLACE(Retour, Nom, Parametres, Arguments)            \
    Retour Nom Parametres override {                                      \
        return RemplaceContenu(&IPaquetDocx::Nom ZO_ARGUMENTS Arguments); \
    }
class CPaquetGarde final : public TGarde<IPaquetDocx, CPaquetDocx> {
public:
    CPaquetGarde(CPaquetDocx* paquet, FonctionApresEcriture apresEcriture,
                 std::function<void(const std::function<void()>&)> remplace)
        : TGarde(paquet), m_apresEcriture(std::move(apresEcriture)), m_remplace(std::move(remplace)) {}

private:
    const FonctionApresEcriture m_apresEcriture;
    const std::function<void(const std::function<void()>&)> m_remplace;

    template <class Operation, class... Arguments>
    auto Verrouille(Operation operation, Arguments&... arguments) {
        [[maybe_unused]] const auto vivante = GardeEnVie(*m_cible);
        return SansException(
            [&] {
                const TVerrouPaquet<CVerrouEcriture> verrou(*m_cible);
                return std::invoke(operation, *m_cible, arguments...);
            },
            pErreurParmi(arguments...));
    }

    template <class Lecture>
    auto Lit(Lecture lecture) const {
        [[maybe_unused]] const auto vivante = GardeEnVie(*m_cible);
        return SansException([&] {
            const TVerrouPaquet<CVerrouLecture> verrou(*m_cible);
            return lecture(*m_cible);
        });
    }

    /// What the holder answers under the lock runs once it is let go.
    struct STAnnonce {
        std::function<void()> annonce;
        ~STAnnonce() {
            if (annonce) SansException([&] { annonce(); });
        }
    };

    /// The holder is told before the lock is let go: another thread cannot replay a step of the history on what
    /// changed before that history is dropped.
    template <class Operation, class... Arguments>
    auto EcritVerrouille(Operation operation, Arguments&... arguments) {
        struct STApres {
            const FonctionApresEcriture& apres;
            std::function<void()>& annonce;
            ~STApres() {
                if (apres) SansException([&] { annonce = apres(true); });
            }
        };
        STAnnonce ensuite;
        return Verrouille(
            [&](CPaquetDocx& paquet, auto&... valeurs) {
                const STApres apres{m_apresEcriture, ensuite.annonce};
                return (paquet.*operation)(valeurs...);
            },
            arguments...);
    }

    /// The holder takes its own lock, after letting go of what pointed into the content, and answers for the history
    /// and the changed mark itself: a content that was replaced whole is that of its file, as after a load.
    template <class Operation, class... Arguments>
    auto RemplaceContenu(Operation operation, Arguments&... arguments) {
        if (!m_remplace) return EcritVerrouille(operation, arguments...);
        [[maybe_unused]] const auto vivante = GardeEnVie(*m_cible);
        return SansException(
            [&] {
                using Retour = decltype((m_cible.get()->*operation)(arguments...));
                if constexpr (std::is_void_v<Retour>) {
                    m_remplace([&] { (m_cible.get()->*operation)(arguments...); });
                } else {
                    Retour reponse{};
                    m_remplace([&] { reponse = (m_cible.get()->*operation)(arguments...); });
                    return reponse;
                }
            },
            pErreurParmi(arguments...));
    }

public:
    // A walk holds the read lock throughout.
    EVisite nAccepteVisiteurDocument(IVisiteurDocument* visiteur) override {
        return Lit([&](CPaquetDocx& paquet) { return std::optional(paquet.nAccepteVisiteurDocument(visiteur)); })
            .value_or(EVisite::Arrete);
    }
    ZO_PAQUET(IConteneurHistoire*, piGetConteneurHistoire, (), (), const)
    ZO_PAQUET(CPartieOOXML*, pclGetPartieDocument, (), (), const)
    CPaquetDocx* pclGetObjetPaquet() override { return m_cible.get(); }
    EVisite nAccepteVisiteurDOM(IVisiteurDOM& visiteur) override {
        return Lit([&](CPaquetDocx& paquet) { return std::optional(paquet.nAccepteVisiteurDOM(visiteur)); })
            .value_or(EVisite::Arrete);
    }
    ZO_PAQUET_LIT(uint32_t, nGetCouleurFond, (), ())
    ZO_PAQUET_LIT(int32_t, nGetTabulationDefaut, (), ())
    ZO_PAQUET_REMPLACE(void, Reinitialise, (), ())
    ZO_PAQUET_REMPLACE(bool, bNouveau, (CXError & erreur), (erreur))
    ZO_PAQUET_LIT(CXString, GetNomFichier, (), ())
    ZO_PAQUET_VERROUILLE(void, Ferme, (), ())
    ZO_PAQUET_LIT(bool, bLectureSeule, (), ())
    ZO_PAQUET_LIT(CValeurVM, GetPropriete, (EProprieteDocument propriete), (propriete))
    Ref<IPaquetDocx> pclClone(CXError& erreur, IObservateurClone* observateur) const override {
        return SansException(
            [&] {
                Ref<IPaquetDocx> copie;
                {
                    const TVerrouPaquet<CVerrouLecture> verrou(*m_cible);
                    copie = m_cible->pclClone(erreur, observateur);
                }
                return copie ? pclGardePaquet(Ref(copie->pclGetObjetPaquet())) : nullptr;
            },
            &erreur);
    }
    CXString GetTexteBrut() override {
        return Lit([](CPaquetDocx& paquet) { return paquet.GetTexteBrut(); });
    }
    ZO_PAQUET(CPartieDocx_numbering*, piGetNumerotations, (), (), const)
    ZO_PAQUET_VERROUILLE(CPartieDocx_numbering*, piGetOuCreeNumerotations, (), ())
    ZO_PAQUET(CPartieDocx_styles*, piGetStyles, (), (), const)
    ZO_PAQUET(ITheme*, piGetTheme, (), (), const)
    ZO_PAQUET_ECRIT(Ref<ITheme>, piRemplaceTheme, (ITheme * theme), (theme))
    ZO_PAQUET_LIT(bool, bSuiviRevisions, (), ())
    /// A property that could not be set leaves the document as it was. The holder is told under the lock, as after
    /// the other changes: once the lock is let go, the document may let the package go, or end; what it answers holds
    /// what it needs then.
    bool SetPropriete(EProprieteDocument propriete, const CValeurVM& valeur) override {
        STAnnonce ensuite;
        return SansException([&] {
            const TVerrouPaquet<CVerrouEcriture> verrou(*m_cible);
            const bool bFait = m_cible->SetPropriete(propriete, valeur);
            if (bFait && m_apresEcriture) SansException([&] { ensuite.annonce = m_apresEcriture(false); });
            return bFait;
        });
    }
    ZO_PAQUET_LIT(bool, bEntetesPairesImpaires, (), ())
    ZO_PAQUET_ECRIT(void, SetEntetesPairesImpaires, (bool bActif), (bActif))
    /// The host's own to fill; it takes nothing here.
    std::vector<Ref<IObjetRefCompte>>& pclGetObjetsAttaches() override { return m_cible->pclGetObjetsAttaches(); }
    ZO_PAQUET_LIT(bool, bADocument, (), ())
    ZO_PAQUET(CPartieDocx_fontTable*, piGetTablePolices, (), (), const)
    ZO_PAQUET_REMPLACE(bool, bOuvreFichier,
                       (IFournisseurFichiers * fournisseur, std::u16string_view chemin, bool bEcriture, CXError& erreur,
                        std::u16string_view motDePasse, EStatutOuverture* statut),
                       (fournisseur, chemin, bEcriture, erreur, motDePasse, statut))
    ZO_PAQUET_REMPLACE(bool, bOuvreTampon,
                       (std::span<const uint8_t> octets, CXError& erreur, std::u16string_view motDePasse,
                        EStatutOuverture* statut),
                       (octets, erreur, motDePasse, statut))
    ZO_PAQUET_VERROUILLE(bool, bEnregistreFichier,
                         (CXError & erreur, std::u16string_view chemin, std::u16string_view motDePasse),
                         (erreur, chemin, motDePasse))
    ZO_PAQUET_VERROUILLE(bool, bEnregistreTampon, (CXBuffer & octets, CXError& erreur, std::u16string_view motDePasse),
                         (octets, erreur, motDePasse))
    ZO_PAQUET_ECRIT(void, SetCouleurFond, (uint32_t couleur), (couleur))
    ZO_PAQUET_VERROUILLE(void, OublieMotDePasse, (), ())
};
#undef ZO_PAQUET_REMPLACE
#undef ZO_PAQUET_LIT
#undef ZO_PAQUET_VERROUILLE
#undef ZO_PAQUET_ECRIT
#undef ZO_PAQUET

}  // namespace

Ref<IPaquetDocx> pclGardePaquet(Ref<CPaquetDocx> paquet, FonctionApresEcriture apresEcriture,
                                std::function<void(const std::function<void()>&)> remplace) {
    if (!paquet) return nullptr;
    return Cree<CPaquetGarde>(paquet.get(), std::move(apresEcriture), std::move(remplace));
}

}  // namespace zo
