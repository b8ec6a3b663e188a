// ooxml/tree/element.h: the base of every element of a document, which is at once XML and model (see docs/ooxml.md).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ooxml/tree/element_type.h"
#include "ooxml/tree/visitors.h"
#include "runtime/handle.h"

namespace zo {

class CConteneurOOXML;
class CContexteEcritureXML;
class INoeudDocument;
class IVisiteurDocument;
struct STSchema;

using ElementPossede = std::unique_ptr<CElementOOXML>;

/// Owns a child that has a field of its own in its parent. Only the parent fills it (`pclPlace`, `Assure`), and the
/// parent's table of children must have a row for it. Copying leaves it empty: `pclClone` fills it afterwards.
class CEmplacement {
public:
    CEmplacement() = default;
    CEmplacement(const CEmplacement&) {}
    CEmplacement& operator=(const CEmplacement&) = delete;

    CElementOOXML* pclGetElement() const { return m_pEnfant.get(); }
    explicit operator bool() const { return m_pEnfant != nullptr; }

private:
    friend class CElementOOXML;
    ElementPossede m_pEnfant;
};

template <class T>
class CEnfant : public CEmplacement {
public:
    using Classe = T;

    T* get() const { return static_cast<T*>(pclGetElement()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

/// A leaf: it drops the attributes and children that its tables do not name. `CConteneurOOXML` keeps them.
///
/// An element is *attached* while its parent owns it. One that is being read, built or copied already knows its parent,
/// so that it can reach its part and package; one that has been taken out has none.
class CElementOOXML : public CCiblePoignee {
public:
    /// The tables of a class that declares none.
    static const STSchema kSchema;

    CElementOOXML& operator=(const CElementOOXML&) = delete;
    virtual ~CElementOOXML() = default;

    // What it is.

    ETypeElement nGetTypeElement() const { return m_eType; }
    bool bEstPartie() const { return bEstTypePartie(m_eType); }
    /// The local name; an element without one is not written. By default, like the namespace, that of its type.
    virtual std::string_view pszGetNom() const { return NomDuType(m_eType).local; }
    virtual EEspaceNoms eGetEspaceNoms() const { return NomDuType(m_eType).espace; }
    STNom Nom() const { return {eGetEspaceNoms(), pszGetNom()}; }
    /// Differs from `Nom` only for an element in a namespace that the model does not know.
    virtual STNomLu NomLu() const { return {Nom()}; }
    virtual const STSchema& vSchema() const { return kSchema; }
    virtual INoeudDocument* pclGetInterfaceModele() { return nullptr; }

    /// This element as a `T` (a class or an interface), or null.
    template <class T>
    T* pclEn() const;

    // Where it is. The searches start with the element itself.

    CElementOOXML* pclGetParent() const { return m_pParent; }
    bool bEstAttache() const { return m_bAttache; }
    CElementOOXML* pclChercheAncetreParType(ETypeElement type) const;
    template <class T>
    T* pclChercheAncetre() const;
    CConteneurOOXML* pclGetCorpsEnglobant() const;
    CPartieOOXML* pclGetPartieEnglobante() const;
    CPaquetDocx* pclGetPaquet() const;
    /// The list of children; empty for a leaf. Children that have a field of their own are not in it.
    std::span<const ElementPossede> Enfants() const;

    // Changing the tree.

    /// Makes an element that knows this one as its parent, without attaching it.
    template <class T, class... Arguments>
    std::unique_ptr<T> pclCree(Arguments&&... arguments);
    /// Names the parent of an element that is not attached. The parent must outlive that state.
    void SetParent(CElementOOXML* parent) { m_pParent = parent; }
    /// Attaches a child that was read, copied or built: to its field if it has one, otherwise at the end of the list.
    virtual void vAjouteEnfant(ElementPossede enfant);
    /// Puts a child, or none, into one of this element's fields, and gives back what was there.
    ElementPossede pclPlace(CEmplacement& emplacement, ElementPossede enfant);
    /// The child in a field, made from `arguments` when there is none.
    template <class T, class... Arguments>
    T& Assure(CEnfant<T>& emplacement, Arguments&&... arguments);
    /// Takes this element out of its parent; null when it is not attached. Handles to it stay valid.
    ElementPossede pclDetache();
    /// A deep copy that knows `parent` (which may be null) and is not attached; null when the observer refuses it.
    ElementPossede pclClone(CElementOOXML* parent, IObservateurClone* observateur = nullptr) const;
    /// Fills a new element with the content that it has in a new document.
    virtual void vCreeContenuParDefaut() {}

    // Character positions.

    /// The positions that the element covers, by the rule of `IVisiteurDocument`. Containers remember it.
    uint32_t nGetLongueur() const;
    /// To be called after changing a field on which a length depends. Attaching and detaching call it themselves.
    void SignaleModification();
    /// Forgets every length below, after a change elsewhere (a style, a list) on which they depend.
    void OublieLongueurs();

    // Reading. The attributes come first, then text and children, then `vApresLecture`; then the element is attached.

    virtual void vLitAttributs(const STNomLu& nom, std::string_view valeur);
    virtual ElementPossede pclCreeEnfant(const STNomLu& nom);
    /// Character data in UTF-8, possibly in several pieces.
    virtual void vAjouteTexte(std::string_view /*texte*/) {}
    virtual void vApresLecture() {}
    /// Puts the values that a file may give in another form than the element holds into that form. Called once the
    /// element is read, before `vApresLecture`, and each time a branch of an mc:AlternateContent gives the element a
    /// value, so that the branch is told from a change by what the element holds once read.
    virtual void vNormaliseValeurs() {}
    /// False for an element that `vApresLecture` has left with no reason to be: it is dropped instead of attached.
    virtual bool bResteApresLecture() const { return true; }
    /// Called on the elements of every part once the theme has been replaced.
    virtual void vApresChargement() {}

    // Writing.

    virtual bool bDoitEcrire() const { return true; }
    /// What an element that `bDoitEcrire` leaves out writes in its place; by default nothing.
    virtual void vEcritAuLieu(CContexteEcritureXML&) const {}
    /// Writes what follows the name in the start tag, and the content. A failure is remembered by the context.
    virtual void vEcrit(CContexteEcritureXML& contexte) const;

    // Walking.

    /// Visits this element, then its list, then the children in its fields.
    virtual EVisite vnAccepteVisiteur(IVisiteurDOM& visiteur);
    /// The walk over the contents of a drawing; by default, of the list.
    virtual EVisite vnVisiteModele1(IVisiteurGraphique& visiteur) { return vnVisiteEnfantsModele1(visiteur); }
    /// The walk that sends the document's events; by default, of the list.
    virtual EVisite vnVisiteModele2(IVisiteurDocument& visiteur) { return vnVisiteEnfantsModele2(visiteur); }
    EVisite vnVisiteEnfantsModele1(IVisiteurGraphique& visiteur) const;
    EVisite vnVisiteEnfantsModele2(IVisiteurDocument& visiteur) const;

protected:
    explicit CElementOOXML(ETypeElement type) : m_eType(type) {}
    CElementOOXML(const CElementOOXML& source)
        : CCiblePoignee(), m_eType(source.m_eType), m_bConteneur(source.m_bConteneur) {}

    /// A copy of the fields, without any child. `CElementDecrit` implements it with the copy constructor.
    virtual ElementPossede vCopie() const = 0;
    /// Called on a copy once it has its parent and children.
    virtual void vApresCopie(const CElementOOXML& /*source*/) {}
    /// By default, the sum over the list.
    virtual uint32_t vnCalculeLongueur() const;

    /// Copies the children of `source`, an element of the same class, under this one.
    void CloneEnfants(const CElementOOXML& source, IObservateurClone* observateur);
    /// The two halves of `vEcrit`: the attributes of the table, then the kept ones; the children in schema order.
    void EcritAttributs(CContexteEcritureXML& contexte) const;
    void EcritEnfants(CContexteEcritureXML& contexte) const;

private:
    friend class CConteneurOOXML;

    void Attache(CElementOOXML& parent);
    void Detache();
    EVisite nVisiteListe(IVisiteurDOM& visiteur) const;

    CElementOOXML* m_pParent = nullptr;
    const ETypeElement m_eType;
    bool m_bConteneur = false;
    bool m_bAttache = false;
    /// Where it last stood in its parent's list. Readers on several threads refresh it.
    mutable std::atomic<uint32_t> m_nIndiceProbable{0};
};

/// Makes `Classe` a concrete element of one type: `class CElementW_p final : public CElementDecrit<CElementW_p,
/// ETypeElement::W_p, CConteneurOOXML, IParagrapheDocument>`. The class is copied by its copy constructor, and
/// described by its `static const STSchema kSchema`, if it declares one.
///
/// A class that serves several types says `ETypeElement::Variable` and passes the type to this constructor.
template <class Classe, ETypeElement Type, class Base = CElementOOXML, class... Interfaces>
class CElementDecrit : public Base, public Interfaces... {
public:
    static constexpr ETypeElement kType = Type;
    /// What a copy of it is. A class derived from it without a description of its own shares its type, and is copied
    /// as this class.
    using ClasseDecrite = Classe;

    CElementDecrit() requires(Type != ETypeElement::Variable) : Base(Type) {}
    explicit CElementDecrit(ETypeElement type) requires(Type == ETypeElement::Variable) : Base(type) {}

    const STSchema& vSchema() const override { return Classe::kSchema; }
    /// Implements the operation of that name in any of `Interfaces`.
    CElementOOXML* pclGetElement() { return this; }

private:
    ElementPossede vCopie() const override { return std::make_unique<Classe>(static_cast<const Classe&>(*this)); }
};

/// Whether the type of an element is enough to know that it is a `T`: not for a class that shares the type of the one
/// it derives from, as a preset shape does that of a custom geometry.
template <class T>
concept ClasseDUnType = std::is_final_v<T> && std::is_same_v<typename T::ClasseDecrite, T> &&
    bTypeDesigneUneClasse(T::kType);

/// The same element as a `T`, which it must be: `Transtype<CElementW_r>(run.pclClone(parent))`.
template <class T>
std::unique_ptr<T> Transtype(ElementPossede element) {
    return std::unique_ptr<T>(static_cast<T*>(element.release()));
}

template <class T>
T* CElementOOXML::pclEn() const {
    auto* element = const_cast<CElementOOXML*>(this);
    if constexpr (std::is_same_v<T, CConteneurOOXML>) {
        return m_bConteneur ? static_cast<T*>(element) : nullptr;
    } else if constexpr (ClasseDUnType<T>) {
        return m_eType == T::kType ? static_cast<T*>(element) : nullptr;
    } else {
        return dynamic_cast<T*>(element);
    }
}

template <class T>
T* CElementOOXML::pclChercheAncetre() const {
    for (const CElementOOXML* element = this; element; element = element->m_pParent) {
        if (T* trouve = element->pclEn<T>()) return trouve;
    }
    return nullptr;
}

template <class T, class... Arguments>
std::unique_ptr<T> CElementOOXML::pclCree(Arguments&&... arguments) {
    auto element = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    element->SetParent(this);
    return element;
}

template <class T, class... Arguments>
T& CElementOOXML::Assure(CEnfant<T>& emplacement, Arguments&&... arguments) {
    if (!emplacement) pclPlace(emplacement, std::make_unique<T>(std::forward<Arguments>(arguments)...));
    return *emplacement;
}

}  // namespace zo
