// document/objects/document_object.h: the base of the language's objects that stand for something in a document.
#pragma once

#include "document/objects/binding.h"
#include "module/language_object.h"
#include "runtime/errors/error.h"

namespace zo {

/// `class CDocLigneVM : public CObjetDocument<CDocLigneVM, ETypeModele::DocLigne, Poignee<CElementW_tr>>`.
///
/// A copy stands for the same place and a reset unbinds, unless the class overrides them. What is bound without being
/// an object of the language, a collection for instance, has a `TLiaison` as a member.
template <class Classe, ETypeModele Type, class Place, class... Interfaces>
class CObjetDocument : public CObjetLangage<Classe, Type, Interfaces...> {
public:
    /// `repli` stands for what of the place outlives the document's content, once the document lets go of it.
    void Attache(IDocument* histoire, Place place, Place repli = Place()) {
        m_liaison.Attache(histoire, std::move(place), std::move(repli));
    }
    void Detache() { m_liaison.Detache(); }
    /// Null when unbound.
    IDocument* piGetHistoire() const { return m_liaison.piGetHistoire(); }

    void vCopieDepuis(const Classe& source, const STAppel&) override {
        m_liaison = static_cast<const CObjetDocument&>(source).m_liaison;
    }
    void vReinitialise(const STAppel&) override { Detache(); }

protected:
    Place& Cible() { return *m_liaison; }
    const Place& Cible() const { return *m_liaison; }

private:
    TLiaison<Place> m_liaison;
};

/// A new object, bound by its `Attache`.
template <class Objet, class... Arguments>
Ref<Objet> pclCreeAttache(Arguments&&... arguments) {
    auto objet = Cree<Objet>();
    objet->Attache(std::forward<Arguments>(arguments)...);
    return objet;
}

/// What an object getter answers when it has nothing to bind to: an unbound object, on which the frame raises `code`.
template <class Objet, class... Inserts>
Ref<Objet> pclCreeEnErreur(CXError& erreur, EErreur code, const Inserts&... inserts) {
    erreur.SetErreur(code, inserts...);
    return Cree<Objet>();
}

}  // namespace zo
