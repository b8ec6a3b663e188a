// module/xml_reading.cpp: the callbacks that stand between the host's parser and the library's readers.
#include "module/xml_reading.h"

#include <new>

#include "module/boundary.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

class CRappelsXMLGardes final : public IRappelsXML {
public:
    explicit CRappelsXMLGardes(IRappelsXML& rappels) : m_rappels(rappels) {}

    bool bDebutDocument() noexcept override {
        bool bAccepte = false;
        return m_echec([&] { bAccepte = m_rappels.bDebutDocument(); }) && bAccepte;
    }
    void DebutElement(const STNomXML& nom) noexcept override {
        m_echec([&] { m_rappels.DebutElement(nom); });
    }
    void FinElement() noexcept override {
        m_echec([&] { m_rappels.FinElement(); });
    }
    void DeclarationEspaceNoms(std::string_view prefixe, std::string_view uri) noexcept override {
        m_echec([&] { m_rappels.DeclarationEspaceNoms(prefixe, uri); });
    }
    void Attribut(const STNomXML& nom, std::string_view valeur) noexcept override {
        m_echec([&] { m_rappels.Attribut(nom, valeur); });
    }
    void Caracteres(std::string_view texte) noexcept override {
        m_echec([&] { m_rappels.Caracteres(texte); });
    }
    void Erreur(std::string_view message) noexcept override {
        m_echec([&] { m_rappels.Erreur(message); });
    }
    void FinDocument() noexcept override {
        m_echec([&] { m_rappels.FinDocument(); });
    }

    void Termine() const { m_echec.Termine(); }

private:
    IRappelsXML& m_rappels;
    /// A reader that has failed once may hold half of an element: it is told nothing more.
    CEchecDiffere m_echec;
};

}  // namespace

bool bAnalyseXML(IGestionnaireXML& gestionnaire, std::string_view octets, IRappelsXML& rappels) {
    CRappelsXMLGardes gardes(rappels);
    CXError erreur;
    const bool bLu = gestionnaire.bAnalyse(octets, gardes, erreur);
    gardes.Termine();
    // The parser's own shortage is the caller's as well, never a text that it refuses.
    if (!bLu && erreur.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    return bLu;
}

}  // namespace zo
