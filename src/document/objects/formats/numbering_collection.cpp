// document/objects/formats/numbering_collection.cpp: the language's operations on the lists of a document.
#include "document/objects/formats/numbering_collection.h"

#include "document/formats/list_definitions.h"
#include "document/objects/formats/numbering_objects.h"
#include "document/undo/undo_manager.h"
#include "ooxml/package/package.h"

namespace zo {
namespace {

bool bAContenu(IDocument& document) {
    const CVerrouLectureDocument verrou(document);
    return document.pclGetPaquet()->bADocument();
}

/// Null for a value that is no docNumérotation.
Ref<CTableNiveaux> pclModeleDe(const CValeurVM& valeur) {
    const auto* liste = valeur.bEstAbsente() ? nullptr : pclObjetDe<CDocNumerotationVM>(valeur.pObjet<IElementVM>());
    return liste ? pclCopieNumerotation(liste->Liste()) : nullptr;
}

}  // namespace

std::optional<int32_t> CCollectionNumerotations::IdentifiantDe(const CValeurVM& cle) const {
    // A key past 32 bits is no identifier: wrapped round, it would name another list.
    return m_document ? cle.EnEntierTenu() : std::nullopt;
}

bool CCollectionNumerotations::bContient(int32_t id) const {
    const CVerrouLectureDocument verrou(m_document.get());
    return CCibleFormat::Liste(m_document.get(), id, Cree<CTableNiveaux>()).pclGetElement() != nullptr;
}

std::vector<CValeurVM> CCollectionNumerotations::vtabCles() {
    std::vector<CValeurVM> cles;
    if (!m_document) return cles;
    for (const int32_t id : ListeNumerotations(*m_document)) cles.push_back(CValeurVM::Entier(id));
    return cles;
}

EStatutVM CCollectionNumerotations::veExiste(const CValeurVM& cle, bool& existe) {
    const std::optional<int32_t> id = IdentifiantDe(cle);
    existe = id && bContient(*id);
    return id || !m_document ? EStatutVM::Succes : EStatutVM::Introuvable;
}

EStatutVM CCollectionNumerotations::veGet(const CValeurVM& cle, IResultatVM& resultat, const STAppel&) {
    const std::optional<int32_t> id = IdentifiantDe(cle);
    if (!id || !bContient(*id)) return EStatutVM::Introuvable;
    resultat.vSetObjet(Cree<CDocNumerotationVM>(*m_document, *id));
    return EStatutVM::Succes;
}

EStatutVM CCollectionNumerotations::veSet(const CValeurVM& cle, const CValeurVM& valeur, const STAppel& appel) {
    const std::optional<int32_t> id = IdentifiantDe(cle);
    if (!id) return EStatutVM::Introuvable;
    Ref<CTableNiveaux> modele = pclModeleDe(valeur);
    if (!modele) return EStatutVM::Refuse;
    if (bRemplaceNumerotation(*m_document, *id, std::move(modele))) return EStatutVM::Succes;
    // An identifier that names no list says so, whether or not the history would have taken the step.
    return bContient(*id) && bSignaleRefus(m_document.get(), appel.erreur) ? EStatutVM::Refuse : EStatutVM::Introuvable;
}

EStatutVM CCollectionNumerotations::veSupprime(const CValeurVM& cle, const STAppel& appel) {
    const std::optional<int32_t> id = IdentifiantDe(cle);
    if (!id) return EStatutVM::Introuvable;
    // Removing one that the document lacks changes nothing and succeeds, as the language has always answered, where a
    // look-up of the same key says that it names nothing.
    switch (eSupprimeNumerotationInutilisee(*m_document, *id)) {
        case ESuppressionListe::Supprimee:
        case ESuppressionListe::Absente: return EStatutVM::Succes;
        case ESuppressionListe::Utilisee: appel.erreur.SetErreur(EErreur::NumerotationUtilisee); break;
        case ESuppressionListe::Refusee: appel.erreur.SetErreur(EErreur::OperationImpossible); break;
    }
    return EStatutVM::Refuse;
}

EStatutVM CCollectionNumerotations::veSupprimeTout(const STAppel& appel) {
    if (!m_document || bSupprimeNumerotationsInutilisees(*m_document)) return EStatutVM::Succes;
    appel.erreur.SetErreur(EErreur::OperationImpossible);
    return EStatutVM::Refuse;
}

EStatutVM CCollectionNumerotations::veAjouteSansCle(const CValeurVM& valeur, CValeurVM& cle, const STAppel& appel) {
    Ref<CTableNiveaux> modele = pclModeleDe(valeur);
    if (!modele) return EStatutVM::Refuse;
    const std::optional<int32_t> id = m_document ? AjouteNumerotation(*m_document, std::move(modele)) : std::nullopt;
    if (!id) {
        if (!m_document) return EStatutVM::Introuvable;
        if (bSignaleRefus(m_document.get(), appel.erreur)) return EStatutVM::Refuse;
        // Unless the history refused it, a document with content refuses it only for its package, one that keeps its
        // lists as bytes: it takes no second part of lists beside them.
        if (!bAContenu(*m_document)) return EStatutVM::Introuvable;
        appel.erreur.SetErreur(EErreur::OperationImpossible);
        return EStatutVM::Refuse;
    }
    cle = CValeurVM::Entier(*id);
    return EStatutVM::Succes;
}

}  // namespace zo
