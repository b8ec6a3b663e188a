// module/indexed_collection.h: the bases of the collections that the language reads and edits by position.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "abi/vm_collections.h"
#include "runtime/vm_object.h"

namespace zo {

/// The base of an indexed collection that is not itself a language object. A derived class gives the count and the
/// items, and overrides the changes that it offers; the others are refused.
class CCollectionIndexeeVM : public CObjetRefCompte<ICollectionVM, IModificationCollectionVM> {
public:
    Ref<IModificationCollectionVM> vpiGetModification() override { return Ref<IModificationCollectionVM>(this); }
};

/// Holds its items, shares those that it is given, and grows when the language reads past its end.
template <class T>
class CCollectionObjetsVM : public CCollectionIndexeeVM {
public:
    /// The language cannot make the list longer than this by reading past its end.
    static constexpr int64_t kCroissanceMax = 1 << 20;

    std::vector<Ref<T>>& Items() { return m_tabItems; }
    const std::vector<Ref<T>>& Items() const { return m_tabItems; }

    int64_t vnGetNombre() override { return std::ssize(m_tabItems); }
    bool vbGranditALaDemande() const override { return true; }

    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) override {
        if (position >= vnGetNombre() && (!vbGranditALaDemande() || position >= kCroissanceMax)) return nullptr;
        if (position >= vnGetNombre()) {
            // The missing items are all made before any is added, so that a list that cannot grow stays as it was.
            std::vector<Ref<T>> nouveaux(static_cast<size_t>(position + 1) - m_tabItems.size());
            for (Ref<T>& item : nouveaux) {
                item = vpclCreeItem();
                if (!item) return nullptr;
            }
            m_tabItems.reserve(static_cast<size_t>(position + 1));
            m_tabItems.insert(m_tabItems.end(), nouveaux.begin(), nouveaux.end());
            // The hook may change the list: the item asked for is the last one made.
            vApresCroissance(nouveaux);
            return nouveaux.back();
        }
        return position < 0 ? nullptr : m_tabItems[position];
    }

    EStatutVM veAjoute(IElementVM& objet, uint32_t& position, const STAppel& appel) override {
        position = static_cast<uint32_t>(m_tabItems.size());
        return veInsere(position, objet, appel);
    }
    EStatutVM veAjouteNouveau(uint32_t& position, const STAppel& appel) override {
        position = static_cast<uint32_t>(m_tabItems.size());
        return veInsereNouveau(position, appel);
    }
    EStatutVM veTermineAjout() override { return veTermineInsertion(static_cast<uint32_t>(m_tabItems.size() - 1)); }

    EStatutVM veInsere(uint32_t position, IElementVM& objet, const STAppel&) override {
        return eInsere(position, Ref<T>(pclObjetDe<T>(&objet)), EStatutVM::Refuse);
    }
    EStatutVM veInsereNouveau(uint32_t position, const STAppel&) override {
        return eInsere(position, vpclCreeItem(), EStatutVM::CreationImpossible);
    }
    EStatutVM veTermineInsertion(uint32_t position) override {
        vApresModification(position < m_tabItems.size() ? m_tabItems[position].get() : nullptr);
        return EStatutVM::Indisponible;
    }

    EStatutVM veSupprime(uint32_t position, const STAppel&) override {
        return eModifie(position, [&](auto debut) { m_tabItems.erase(debut + position); });
    }
    EStatutVM veSupprimeTout(const STAppel&) override {
        m_tabItems.clear();
        vApresModification(nullptr);
        return EStatutVM::Succes;
    }
    EStatutVM veEchange(uint32_t a, uint32_t b) override {
        return eModifie(std::max(a, b), [&](auto debut) { std::swap(debut[a], debut[b]); });
    }
    EStatutVM veDeplace(uint32_t depuis, uint32_t vers) override {
        return eModifie(std::max(depuis, vers), [&](auto debut) {
            if (depuis < vers)
                std::rotate(debut + depuis, debut + depuis + 1, debut + vers + 1);
            else
                std::rotate(debut + vers, debut + depuis, debut + depuis + 1);
        });
    }

protected:
    virtual Ref<T> vpclCreeItem() {
        if constexpr (std::is_default_constructible_v<T>) return Cree<T>();
        return nullptr;
    }

    /// Follows every change that the language asks for, and every refused item. `item` is the one that came in.
    virtual void vApresModification(T* /*item*/) {}
    /// Follows the items that reading past the end has added, in their order.
    virtual void vApresCroissance(std::span<const Ref<T>> /*nouveaux*/) {}

private:
    EStatutVM eInsere(uint32_t position, const Ref<T>& item, EStatutVM sansItem) {
        if (position > m_tabItems.size()) return EStatutVM::Introuvable;
        if (item) m_tabItems.insert(m_tabItems.begin() + position, item);
        vApresModification(item.get());
        return item ? EStatutVM::Succes : sansItem;
    }

    template <class Modification>
    EStatutVM eModifie(uint32_t positionMax, Modification modification) {
        if (positionMax >= m_tabItems.size()) return EStatutVM::Introuvable;
        modification(m_tabItems.begin());
        vApresModification(nullptr);
        return EStatutVM::Succes;
    }

    std::vector<Ref<T>> m_tabItems;
};

}  // namespace zo
