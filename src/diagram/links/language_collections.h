// diagram/links/language_collections.h: the objects through which the language reaches anchor and passage points.
#pragma once

#include "diagram/links/anchor_collection.h"
#include "diagram/links/passage_point.h"

namespace zo {

/// A view of the model's list, to which the language can append and which it can empty, each time as an undo step of
/// the owner: the steps around it, which find points by their place in the list, then still find the same ones.
template <class Classe, ETypeModele Type, class Collection>
class CCollectionPointsVM : public CObjetLangage<Classe, Type, ICollectionVM, IModificationCollectionVM> {
public:
    explicit CCollectionPointsVM(Collection& collection) : m_collection(&collection) {}

    int64_t vnGetNombre() final { return m_collection->vnGetNombre(); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) final {
        return m_collection->vpiGetItem(position, appel);
    }
    Ref<IModificationCollectionVM> vpiGetModification() final { return Ref<IModificationCollectionVM>(this); }

    /// Unlike other collections, answers the new count in place of the position. A point that another owner holds
    /// moves here; one that this list holds already is refused, for it would be stored twice.
    EStatutVM veAjoute(IElementVM& objet, uint32_t& nombre, const STAppel&) final {
        Ref<typename Collection::TPoint> point(pclObjetDe<typename Collection::TPoint>(&objet));
        if (!point) return EStatutVM::Indisponible;
        if (!m_collection->AjouteAvecAnnulation(std::move(point))) return EStatutVM::Refuse;
        nombre = static_cast<uint32_t>(vnGetNombre());
        return EStatutVM::Succes;
    }
    EStatutVM veSupprimeTout(const STAppel&) final {
        m_collection->VideAvecAnnulation();
        return EStatutVM::Succes;
    }
    void vReinitialise(const STAppel&) final { m_collection->VideAvecAnnulation(); }
    /// Empties the list, and takes nothing from the source.
    void vCopieDepuis(const Classe&, const STAppel& appel) final { vReinitialise(appel); }

private:
    Ref<Collection> m_collection;
};

class CCollectionPointsDAttacheVM final
    : public CCollectionPointsVM<CCollectionPointsDAttacheVM, ETypeModele::CollectionDiagPointDAttache,
                                 CCollectionPointsDAttache> {
public:
    using CCollectionPointsVM::CCollectionPointsVM;
};

class CCollectionPointsDePassageVM final
    : public CCollectionPointsVM<CCollectionPointsDePassageVM, ETypeModele::CollectionDiagPointDePassage,
                                 CCollectionPointsDePassage> {
public:
    using CCollectionPointsVM::CCollectionPointsVM;
};

}  // namespace zo
