// module/xml_reading.cpp: the callbacks that stand between the host's parser and the library's readers.
#include "module/xml_reading.h"

#include <exception>

namespace zo {
namespace {

class CRappelsXMLGardes final : public IRappelsXML {
public:
    explicit CRappelsXMLGardes(IRappelsXML& rappels) : m_rappels(rappels) {}

    bool bDebutDocument() noexcept override {
        bool bAccepte = false;
        Passe([&] { bAccepte = m_rappels.bDebutDocument(); });
        return bAccepte && !m_echec;
    }
    void DebutElement(const STNomXML& nom) noexcept override {
        Passe([&] { m_rappels.DebutElement(nom); });
    }
    void FinElement() noexcept override {
        Passe([&] { m_rappels.FinElement(); });
    }
    void DeclarationEspaceNoms(std::string_view prefixe, std::string_view uri) noexcept override {
        Passe([&] { m_rappels.DeclarationEspaceNoms(prefixe, uri); });
    }
    void Attribut(const STNomXML& nom, std::string_view valeur) noexcept override {
        Passe([&] { m_rappels.Attribut(nom, valeur); });
    }
    void Caracteres(std::string_view texte) noexcept override {
        Passe([&] { m_rappels.Caracteres(texte); });
    }
    void Erreur(std::string_view message) noexcept override {
        Passe([&] { m_rappels.Erreur(message); });
    }
    void FinDocument() noexcept override {
        Passe([&] { m_rappels.FinDocument(); });
    }

    void Termine() const {
        if (m_echec) std::rethrow_exception(m_echec);
    }

private:
    /// A reader that has failed once may hold half of an element: it is told nothing more.
    template <class Evenement>
    void Passe(Evenement evenement) noexcept {
        if (m_echec) return;
        try {
            evenement();
        } catch (...) {
            m_echec = std::current_exception();
        }
    }

    IRappelsXML& m_rappels;
    std::exception_ptr m_echec;
};

}  // namespace

bool bAnalyseXML(IGestionnaireXML& gestionnaire, std::string_view octets, IRappelsXML& rappels) {
    CRappelsXMLGardes gardes(rappels);
    const bool bLu = gestionnaire.bAnalyse(octets, gardes);
    gardes.Termine();
    return bLu;
}

}  // namespace zo
