// ooxml/tree/container.h: the base of the elements that own a list of children and keep what they do not know.
#pragma once

#include <vector>

#include "ooxml/tree/element.h"
#include "ooxml/tree/kept_attributes.h"
#include "runtime/containers/room.h"

namespace zo {

/// Whatever leaves the list is given back to the caller, alive and without a parent, so that undo can put the same
/// object back. The operations on indexes do not go through `vAjouteEnfant`.
class CConteneurOOXML : public CElementOOXML {
public:
    /// As an index: none. As a place to insert at: the end.
    static constexpr size_t kAucun = static_cast<size_t>(-1);

    std::span<const ElementPossede> Enfants() const { return m_enfants; }
    size_t nGetNombreEnfants() const { return m_enfants.size(); }
    CElementOOXML& Enfant(size_t indice) const { return *m_enfants[indice]; }
    /// `kAucun` when it is not in the list. It costs the distance that the child has moved since it was last asked.
    size_t nIndiceElementTableau(const CElementOOXML* enfant) const;

    CElementOOXML* pclChercheEnfantParType(ETypeElement type) const;
    /// The first child that is a `T`, or null.
    template <class T>
    T* pclChercheEnfant() const;
    template <class T>
    std::vector<T*> ListeEnfantsParType() const;

    /// These answer the child that they insert.
    template <class T>
    T& InsereElementTableau(size_t indice, std::unique_ptr<T> enfant);
    template <class T>
    T& AjouteEnFin(std::unique_ptr<T> enfant) {
        return InsereElementTableau(kAucun, std::move(enfant));
    }
    /// Before the first child that the table of children names after it.
    template <class T>
    T& InsereSelonSchema(std::unique_ptr<T> enfant);
    /// The first child that is a `T`; when there is none, one is made from `arguments` and put where the schema wants.
    template <class T, class... Arguments>
    T& AssureEnfant(Arguments&&... arguments);
    void InsereElements(size_t indice, std::vector<ElementPossede> enfants);
    /// Makes room for that many more children, so that inserting them takes no memory, and cannot lose them.
    void PrevoitEnfants(size_t nombre) { PrevoitPlace(m_enfants, nombre); }

    /// Null when there is nothing to take.
    ElementPossede RetireElementTableau(size_t indice);
    ElementPossede pclRetireEnfantParType(ETypeElement type);
    /// Takes the children from `debut` up to `fin`, which is excluded.
    std::vector<ElementPossede> RetireElements(size_t debut = 0, size_t fin = kAucun);
    void SupprimeElementTableau(size_t indice) { RetireElementTableau(indice); }
    void DetruitEnfants() { RetireElements(); }

    CAttributsConserves& AttributsConserves() { return m_attributs; }
    const CAttributsConserves& AttributsConserves() const { return m_attributs; }

protected:
    explicit CConteneurOOXML(ETypeElement type) : CElementOOXML(type) { m_bConteneur = true; }
    CConteneurOOXML(const CConteneurOOXML& source) : CElementOOXML(source), m_attributs(source.m_attributs) {}

    // For a class that keeps an index of its list, which its copy constructor must then leave empty.

    /// The child has just entered the list.
    virtual void vEnfantAttache(CElementOOXML& /*enfant*/) {}
    /// The child has just left the list. Not called while the container is destroyed.
    virtual void vEnfantDetache(CElementOOXML& /*enfant*/) {}
    /// Children have entered or left the list; those before `indice` have not moved.
    virtual void vListeModifiee(size_t /*indice*/) {}
    /// `SignaleModification` has been called on the child or below it.
    virtual void vEnfantModifie(CElementOOXML& /*enfant*/) {}
    /// A paragraph or a table may have entered or left a list or a field at or below this container, and no paragraph
    /// holds that place. Asked of each container from there up, until one answers true, as the story that takes note
    /// of it does.
    virtual bool vbBlocsModifies() { return false; }

private:
    friend class CElementOOXML;

    static constexpr uint32_t kLongueurInconnue = UINT32_MAX;

    void Insere(size_t indice, ElementPossede enfant);
    void Accueille(size_t debut, size_t nombre);
    void Congedie(CElementOOXML& enfant);
    size_t nPlaceSelonSchema(const CElementOOXML& enfant) const;
    void OublieLongueur() { m_nLongueur.store(kLongueurInconnue, std::memory_order_relaxed); }
    /// `element` has gained or lost a child.
    static void SignaleBlocs(CElementOOXML& element);

    std::vector<ElementPossede> m_enfants;
    CAttributsConserves m_attributs;
    mutable std::atomic<uint32_t> m_nLongueur{kLongueurInconnue};
};

template <class T>
T* CConteneurOOXML::pclChercheEnfant() const {
    for (const ElementPossede& enfant : m_enfants) {
        if (T* trouve = enfant->pclEn<T>()) return trouve;
    }
    return nullptr;
}

template <class T>
std::vector<T*> CConteneurOOXML::ListeEnfantsParType() const {
    std::vector<T*> liste;
    for (const ElementPossede& enfant : m_enfants) {
        if (T* trouve = enfant->pclEn<T>()) liste.push_back(trouve);
    }
    return liste;
}

template <class T>
T& CConteneurOOXML::InsereElementTableau(size_t indice, std::unique_ptr<T> enfant) {
    T& insere = *enfant;
    Insere(indice, std::move(enfant));
    return insere;
}

template <class T>
T& CConteneurOOXML::InsereSelonSchema(std::unique_ptr<T> enfant) {
    const size_t indice = nPlaceSelonSchema(*enfant);
    return InsereElementTableau(indice, std::move(enfant));
}

template <class T, class... Arguments>
T& CConteneurOOXML::AssureEnfant(Arguments&&... arguments) {
    T* enfant = pclChercheEnfant<T>();
    return enfant ? *enfant : InsereSelonSchema(std::make_unique<T>(std::forward<Arguments>(arguments)...));
}

}  // namespace zo
