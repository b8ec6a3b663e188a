// bindings/frame/invocation.cpp: the call frames.
#include "bindings/frame/invocation.h"

#include <algorithm>
#include <cstring>

#include "abi/host_allocator.h"
#include "module/boundary.h"
#include "module/module_component.h"
#include "runtime/errors/error.h"

namespace zo::liaison {
namespace {

IVMHote* piVMDe(const STContexteAppel* contexte) {
    return contexte ? contexte->vm : nullptr;
}

}  // namespace

std::string_view OctetsDe(const STTexteOuBuffer& valeur) {
    if (!valeur.contenu || (valeur.code != mot::kChaine8 && valeur.code != mot::kBuffer)) return {};
    STEnteteChaine entete;
    std::memcpy(&entete, valeur.contenu - sizeof entete, sizeof entete);
    return {valeur.contenu, entete.longueur};
}

void SignaleAutreClasse(const STAppelFonction& appel, std::u16string_view nomType) {
    appel.erreur.SetErreur(EErreur::ValeurInvalide, nomType);
}

IVMHote* CRetour::piVM() const {
    return m_pResultat ? m_pResultat->vm : piVMDe(m_pContexte);
}

void CRetour::Prete(const void* natif, MotType mot) {
    IVMHote* vm = piVM();
    if (vm && m_pResultat)
        vm->vSetResultat(m_pResultat->indice, natif, mot);
    else if (vm)
        m_nReponse = vm->RenvoieValeur(*m_pContexte, natif, mot);
}

void CRetour::CedeObjet(Ref<IElementVM> objet) {
    m_objet = objet;
    Cede(std::move(objet), mot::kObjet);
}

int32_t nSertMethode(Corps& corps, CObjetVM* objet, ListeArguments arguments, size_t nbArguments,
                     STContexteAppel* contexte, CXError* erreur) {
    std::array<void*, 1 + kNbArgumentsMax> entrees{&objet};
    std::copy_n(arguments, nbArguments, entrees.begin() + 1);
    CRetour retour(contexte);
    SansException([&] { corps({{piVMDe(contexte), *erreur}}, entrees.data(), retour); }, erreur);
    return retour.nReponse();
}

int32_t nSertLectureObjet(Corps& corps, CObjetVM* objet, STContexteAppel* contexte) {
    void* const entree = &objet;
    CXError erreur;
    CRetour retour(contexte);
    SansException([&] { corps({{piVMDe(contexte), erreur}}, &entree, retour); }, &erreur);
    IElementVM* porteur = retour.piObjet() ? retour.piObjet() : objet;
    if (erreur.bEnErreur() && porteur) porteur->vLeveErreur(piVMDe(contexte), erreur);
    return retour.nReponse();
}

int32_t nSertFonction(Corps& corps, STResultatAppel* resultat, IComposantModule* composant, ListeArguments arguments) {
    auto& module = static_cast<CComposantModule&>(*composant);
    const STEnregistrementAppel* courant = module.pAppelCourant();
    const STAppelFonction appel{{resultat->vm, *module.vpclGetErreur()}, courant ? courant->indice : -1};
    CRetour retour(resultat);
    SansException([&] { corps(appel, arguments, retour); }, &appel.erreur);
    return 0;
}

void Sert(STContexteAppel* contexte, CXError* erreur, const std::function<void(const STAppelFonction&)>& travail) {
    CXError ignoree;
    const STAppelFonction appel{{piVMDe(contexte), erreur ? *erreur : ignoree}};
    // Without an error object, as for an enumerator, the host is told of a shortage: it would take the null answer for
    // no collection at all.
    SansException([&] { travail(appel); }, erreur);
}

}  // namespace zo::liaison
