// Tool data of the lights tool and the camera tool damaged at random from a fixed seed: truncated
// and mutated XML, nodes of the wrong kind, bad and huge numbers and (lights) documents with a
// document type declaration. Every load answers as the damage calls for and leaves the data it
// read as it was; a refused load changes nothing, an accepted one saves, save -> load -> save
// gives the same text, and nothing that is not finite is ever saved.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hostcom/xml_dom.h"
#include "lights_fixture.h"

namespace {

// mingw-w64's uuid library lacks it.
constexpr IID kIidDomDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// The document loads synchronously and fetches nothing external, so a test depends only on the
// text it passes in. It comes back empty when MSXML 6 cannot be created or, with allow_dtd, when
// the ban on document types cannot be lifted. Callers must test for that.
com::com_ptr<IXMLDOMDocument> new_document(bool allow_dtd = false) {
    com::com_ptr<IXMLDOMDocument> doc;
    CoCreateInstance(hostcom::xml::kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                     doc.put_void());
    if (!doc) return doc;
    doc->put_async(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    // MSXML 6 refuses a document type declaration by default, and the switch is reached only
    // through IXMLDOMDocument2::setProperty. Without it no "declared" input below would parse.
    if (allow_dtd) {
        auto doc2 = doc.try_query<IXMLDOMDocument2>(kIidDomDocument2);
        auto name = com::make_bstr(L"ProhibitDTD");
        VARIANT off;
        V_VT(&off) = VT_BOOL;
        V_BOOL(&off) = VARIANT_FALSE;
        if (!doc2 || FAILED(doc2->setProperty(name.get(), off))) return {};
    }
    return doc;
}

// The document of `xml`, empty when it does not parse.
com::com_ptr<IXMLDOMDocument> parsed(const std::wstring& xml, bool allow_dtd = false) {
    auto doc = new_document(allow_dtd);
    if (!doc) return doc;
    auto text = com::make_bstr(xml);
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->loadXML(text.get(), &ok);
    return ok == VARIANT_TRUE ? doc : com::com_ptr<IXMLDOMDocument>();
}

std::wstring xml_of(IXMLDOMNode* node) {
    com::unique_bstr text;
    if (node) node->get_xml(text.put());
    return tooltest::text(text.get());
}
template <class I>
std::wstring xml_of(const com::com_ptr<I>& node) {
    // The queried pointer is a temporary that lives until the end of the full expression, so the
    // raw pointer stays valid while the other overload runs.
    return xml_of(node.template try_query<IXMLDOMNode>(IID_IXMLDOMNode).get());
}

// A path without leading slashes is taken from the children of `at`, while one starting with "//"
// searches the whole document wherever `at` stands. `at` must not be null.
com::com_ptr<IXMLDOMNodeList> nodes(IXMLDOMNode* at, const wchar_t* path) {
    com::com_ptr<IXMLDOMNodeList> list;
    auto query = com::make_bstr(path);
    at->selectNodes(query.get(), list.put());
    return list;
}
// A null list counts as zero, which pick turns into index 0 and item into an empty pointer.
long count(IXMLDOMNodeList* list) {
    long n = 0;
    if (list) list->get_length(&n);
    return n;
}
com::com_ptr<IXMLDOMNode> item(IXMLDOMNodeList* list, long i) {
    com::com_ptr<IXMLDOMNode> node;
    if (list) list->get_item(i, node.put());
    return node;
}
// The document element, not the document, is what the tool is given, so a declaration in front of
// it is not among the nodes passed. The result is empty without a document or a root.
com::com_ptr<IXMLDOMNode> root_of(IXMLDOMDocument* doc) {
    com::com_ptr<IXMLDOMElement> root;
    if (doc) doc->get_documentElement(root.put());
    return root ? root.try_query<IXMLDOMNode>(IID_IXMLDOMNode) : com::com_ptr<IXMLDOMNode>();
}
std::wstring name_of(IXMLDOMNode* node) {
    com::unique_bstr name;
    node->get_nodeName(name.put());
    return tooltest::text(name.get());
}

// Whole tool data: each seed is loaded once, so that its own photometry is saved.
const wchar_t* const kSeeds[] = {
    L"<ToolData><Light><LightType PropertyValue='3'/><HotSpot PropertyValue='0.5'/><FallOff PropertyValue='0.9'/>"
    L"<MapSize PropertyValue='512'/><Photometry><LampIntensity Method='2'><IlluminanceAt Intensity='3' "
    L"Distance='2'/></LampIntensity><LampColor Method='0'><KelvinColor Temperature='5000'/><FloatRGBColor "
    L"Red='1' Green='0.5' Blue='0'/></LampColor></Photometry><AreaShadow Samples='4'><Rectangle Width='1' "
    L"Length='2'/></AreaShadow></Light></ToolData>",
    L"<ToolData><Light><LightType PropertyValue='10'/><Photometry><LampIntensity Method='1'><Flux "
    L"Intensity='800'/></LampIntensity><LampColor Method='0'><KelvinColor Temperature='2700'/><FloatRGBColor "
    L"Red='0.2' Green='0.4' Blue='0.6'/></LampColor><PhotometricWeb><WebFile Url='missing.ies'/><WebRotation "
    L"X='10' Y='20' Z='30'/></PhotometricWeb></Photometry><AreaShadow Samples='8'><Cylinder Radius='0.5' "
    L"Length='2'/></AreaShadow></Light></ToolData>",
    L"<ToolData><Light><LightType PropertyValue='2'/><Photometry><LampIntensity Method='0'><PeakIntensity "
    L"Intensity='1200'/></LampIntensity><LampColor Method='1'><Preset Value='2'/><FloatRGBColor Red='1' Green='1' "
    L"Blue='1'/></LampColor></Photometry><AreaShadow Samples='2'><Sphere Radius='0.25'/></AreaShadow></Light>"
    L"</ToolData>",
    L"<ToolData><Light><LightType PropertyValue='1'/><Intensity PropertyValue='2'/></Light></ToolData>",
};

// The values sit at the edges of the number types: 1e308 still fits a double, 1e309 overflows it,
// 1e-400 underflows, -2147483649 is one below the 32-bit minimum and 4294967296 is 2 to the 32nd.
// None may contain a quote, an ampersand or an angle bracket, as the entity test pastes them
// straight into markup.
const wchar_t* const kBadNumbers[] = {L"1e308", L"-1e308", L"1e309", L"-1e400", L"99999999999999999999999999",
                                      L"-2147483649", L"4294967296", L"NaN", L"INF", L"0x7fffffff",
                                      L"", L"abc", L"1.#INF", L"-0", L"1e-400"};
// XML names are case-sensitive, so "light" takes an element away from the "Light" lookup, while
// "Light" can add one in an unexpected place.
const wchar_t* const kNames[] = {L"Light", L"light", L"Photometry", L"LampIntensity", L"LampColor",
                                 L"PhotometricWeb", L"AreaShadow", L"Disk", L"Sphere", L"X", L"HasTarget"};

// A value that stands for no finite number, as a save could write it.
bool non_finite_text(std::wstring value) {
    std::transform(value.begin(), value.end(), value.begin(), [](wchar_t c) { return std::towlower(c); });
    if (!value.empty() && (value[0] == L'-' || value[0] == L'+')) value.erase(0, 1);
    return value == L"nan" || value == L"inf" || value == L"infinity" || value.rfind(L"1.#", 0) == 0;
}
// Every attribute of saved data holds a finite number where it holds a number (a URL is a text).
bool saves_only_finite(IXMLDOMNode* saved) {
    auto attributes = nodes(saved, L"//@*");
    for (long i = 0; i < count(attributes.get()); ++i) {
        auto a = item(attributes.get(), i);
        com::unique_bstr value;
        a->get_text(value.put());
        if (name_of(a.get()) != L"Url" && non_finite_text(tooltest::text(value.get()))) return false;
    }
    return true;
}

// One tool as the rules see it: everything a load may change (its saved data included), a load
// and a save into new data.
struct surface {
    std::function<std::wstring()> state;
    std::function<HRESULT(IXMLDOMNode*)> load;
    std::function<com::com_ptr<IXMLDOMNode>()> save;
};

// Loads `node` and holds the rules: a refused load changes nothing; an accepted one saves only
// finite numbers, and its saved data loads again and saves as the same text.
HRESULT load_by_the_rules(const surface& tool, IXMLDOMNode* node, const std::wstring& what,
                          const std::function<void(HRESULT)>& loaded = {}) {
    const std::wstring before = tool.state();
    const HRESULT hr = tool.load(node);
    if (loaded) loaded(hr);
    if (FAILED(hr)) {
        EXPECT_EQ(before, tool.state()) << "a refused load changes nothing: " << what;
        return hr;
    }
    auto first = tool.save();
    const std::wstring first_text = xml_of(first.get());
    EXPECT_TRUE(saves_only_finite(first.get())) << first_text << "\nfrom " << what;
    EXPECT_EQ(S_OK, tool.load(first.get())) << "what loads saves data that loads: " << first_text;
    EXPECT_EQ(first_text, xml_of(tool.save().get())) << "save, load, save: " << what;
    return hr;
}

// One damaged input: the node, what was done, and the attribute given a bad value, if any.
struct damaged {
    IXMLDOMNode* node;
    const wchar_t* kind;
    std::wstring attribute, value;
};

// Damage to the saved data of a tool, from a fixed seed: each round a cut text, the elements after
// one taken away, one change (an attribute given a bad number, an element removed, doubled or
// renamed to one of `names`) and a node of the wrong kind where an element was.
class damage {
public:
    explicit damage(std::vector<std::wstring> names) : names_(std::move(names)) {}

    long pick(long n) { return n > 0 ? static_cast<long>(rng_() % static_cast<unsigned long>(n)) : 0; }

    void rounds(const std::vector<std::wstring>& texts, int rounds, const std::function<void(const damaged&)>& load) {
        for (int round = 0; round < rounds; ++round) {
            const std::wstring& text = texts[pick(static_cast<long>(texts.size()))];
            cut(text, load);
            truncated(text, load);
            changed(text, load);
            wrong_kind(text, load);
        }
    }

private:
    // What does not parse reaches the tool as a document without an element.
    void cut(const std::wstring& text, const std::function<void(const damaged&)>& load) {
        const std::wstring part = text.substr(0, pick(static_cast<long>(text.size())));
        auto doc = parsed(part);
        if (doc) load({root_of(doc.get()).get(), L"cut", {}, {}});
        else load({new_document().try_query<IXMLDOMNode>(IID_IXMLDOMNode).get(), L"cut", {}, {}});
    }

    // The elements after one of them taken away, as a file closed early would leave it.
    void truncated(const std::wstring& text, const std::function<void(const damaged&)>& load) {
        auto doc = parsed(text);
        auto elements = nodes(root_of(doc.get()).get(), L"//*");
        auto last = item(elements.get(), pick(count(elements.get())));
        auto following = nodes(last.get(), L"following::*");
        for (long i = count(following.get()) - 1; i >= 0; --i) {
            auto victim = item(following.get(), i);
            com::com_ptr<IXMLDOMNode> parent, removed;
            victim->get_parentNode(parent.put());
            if (parent) parent->removeChild(victim.get(), removed.put());
        }
        load({root_of(doc.get()).get(), L"truncated", {}, {}});
    }

    void changed(const std::wstring& text, const std::function<void(const damaged&)>& load) {
        auto doc = parsed(text);
        auto root = root_of(doc.get());
        auto attributes = nodes(root.get(), L"//@*");
        auto elements = nodes(root.get(), L"//*");
        const long kind = pick(4);
        std::wstring bad, name;
        if (kind == 0 && count(attributes.get())) {
            auto attribute = item(attributes.get(), pick(count(attributes.get())));
            bad = kBadNumbers[pick(static_cast<long>(std::size(kBadNumbers)))];
            name = name_of(attribute.get());
            auto value = com::make_bstr(bad);
            attribute->put_text(value.get());
        } else if (count(elements.get()) > 1) {
            auto victim = item(elements.get(), 1 + pick(count(elements.get()) - 1));
            com::com_ptr<IXMLDOMNode> parent, result;
            victim->get_parentNode(parent.put());
            if (kind == 1) {
                parent->removeChild(victim.get(), result.put());
            } else if (kind == 2) {
                com::com_ptr<IXMLDOMNode> copy;
                victim->cloneNode(VARIANT_TRUE, copy.put());
                parent->appendChild(copy.get(), result.put());
            } else {
                // Renamed: a new element of another name holding the same children.
                auto renamed = hostcom::xml::create_element(
                    doc.get(), names_[pick(static_cast<long>(names_.size()))].c_str());
                auto renamed_node = com::com_ptr<IXMLDOMNode>(static_cast<IXMLDOMNode*>(renamed.get()));
                com::com_ptr<IXMLDOMNode> child;
                while (victim->get_firstChild(child.put()) == S_OK && child) {
                    com::com_ptr<IXMLDOMNode> moved;
                    renamed_node->appendChild(child.get(), moved.put());
                    child = nullptr;
                }
                parent->replaceChild(renamed_node.get(), victim.get(), result.put());
            }
        }
        load({root.get(), L"mutated", name, bad});
    }

    // Text, comment, character data or an instruction carrying the element's name.
    void wrong_kind(const std::wstring& text, const std::function<void(const damaged&)>& load) {
        auto doc = parsed(text);
        auto elements = nodes(root_of(doc.get()).get(), L"//*");
        auto victim = item(elements.get(), 1 + pick(count(elements.get()) - 1));
        const std::wstring name = name_of(victim.get());
        auto bname = com::make_bstr(name);
        com::com_ptr<IXMLDOMNode> replacement;
        switch (pick(4)) {
        case 0: {
            com::com_ptr<IXMLDOMText> t;
            doc->createTextNode(bname.get(), t.put());
            replacement = t.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
            break;
        }
        case 1: {
            com::com_ptr<IXMLDOMComment> c;
            doc->createComment(bname.get(), c.put());
            replacement = c.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
            break;
        }
        case 2: {
            com::com_ptr<IXMLDOMCDATASection> c;
            doc->createCDATASection(bname.get(), c.put());
            replacement = c.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
            break;
        }
        default: {
            com::com_ptr<IXMLDOMProcessingInstruction> p;
            auto data = com::make_bstr(L"PropertyValue='1'");
            doc->createProcessingInstruction(bname.get(), data.get(), p.put());
            replacement = p.try_query<IXMLDOMNode>(IID_IXMLDOMNode);
            break;
        }
        }
        com::com_ptr<IXMLDOMNode> parent, old;
        victim->get_parentNode(parent.put());
        ASSERT_TRUE(replacement && parent);
        parent->replaceChild(replacement.get(), victim.get(), old.put());
        load({root_of(doc.get()).get(), L"wrong kind", {}, {}});
    }

    std::vector<std::wstring> names_;
    std::mt19937 rng_{20261224};
};

// Everything of a lights tool's settings a load may change.
std::wstring settings_text(const lights_tool_settings& s) {
    std::wostringstream out;
    out.precision(17);
    out << s.light_type << ' ' << s.on << ' ' << s.plot_glyph << ' ' << s.color.color() << ' ' << s.hotspot << ' '
        << s.falloff << ' ' << s.intensity << ' ' << s.shadow.on << ' ' << s.shadow.type << ' ' << s.shadow.map_size
        << ' ' << int(s.shadow.softness) << ' ' << s.shadow.samples << ' ' << s.shadow.visible << ' '
        << s.shadow.shape << ' ' << s.shadow.radius << ' ' << s.shadow.length << ' ' << s.shadow.width << ' '
        << s.attenuation.attenuationType() << ' ' << s.attenuation.useLimits() << ' ' << s.attenuation.startLimit()
        << ' ' << s.attenuation.endLimit() << ' ' << s.drop_pending << ' ' << s.intensity_method << ' '
        << s.lamp_intensity << ' ' << s.lamp_color_type << ' ' << s.kelvin << ' ' << s.lamp_preset << ' '
        << s.web_file << ' ' << s.web_rotation[0] << ' ' << s.web_rotation[1] << ' ' << s.web_rotation[2] << ' '
        << s.has_target << ' ' << s.illuminance_distance << ' ' << s.photometry_loaded << ' ' << s.lamp_rgb[0]
        << ' ' << s.lamp_rgb[1] << ' ' << s.lamp_rgb[2];
    return out.str();
}

class ToolDataFuzz : public LightsToolTest {
protected:
    // Saved first: a save writes the lamp RGB of an unloaded tool's defaults into its settings.
    std::wstring state() const {
        const std::wstring saved = xml_of(save());
        return saved + L"\n" + settings_text(object().settings());
    }
    surface lights() const {
        return {[this] { return state(); }, [this](IXMLDOMNode* node) { return load(node); },
                [this] { return save(); }};
    }

    // Loads `input` and checks what holds for every damage: a known answer, the data unchanged,
    // no "Light" changing nothing, a missing "Photometry" clearing the flag, and the rules.
    HRESULT load_checked(const damaged& input) {
        ++tried;
        IXMLDOMNode* node = input.node;
        const std::wstring before = xml_of(node);
        const std::wstring what = std::wstring(input.kind) + L": " + before;
        const bool has_light = node && count(nodes(node, L"Light").get()) > 0;
        const bool has_photometry = has_light && count(nodes(node, L"Light[1]/Photometry").get()) > 0;
        const HRESULT hr = load_by_the_rules(lights(), node, what, [&](HRESULT loaded) {
            if (!has_photometry && SUCCEEDED(loaded)) {
                EXPECT_FALSE(object().settings().photometry_loaded) << what;
            }
        });
        EXPECT_TRUE(hr == S_OK || hr == E_FAIL) << std::hex << hr << " " << what;
        EXPECT_EQ(before, xml_of(node)) << what;
        if (!has_light) {
            EXPECT_EQ(E_FAIL, hr) << what;
        }
        EXPECT_TRUE(all_finite()) << what;
        if (SUCCEEDED(hr)) ++accepted;
        return hr;
    }
    HRESULT load_checked(IXMLDOMNode* node, const wchar_t* kind) { return load_checked({node, kind, {}, {}}); }

    bool all_finite() const {
        const lights_tool_settings& s = object().settings();
        const double values[] = {s.hotspot, s.falloff, s.intensity, s.attenuation.startLimit(),
                                 s.attenuation.endLimit(), s.lamp_intensity, s.kelvin, s.illuminance_distance,
                                 s.shadow.radius, s.shadow.length, s.shadow.width, s.lamp_rgb[0], s.lamp_rgb[1],
                                 s.lamp_rgb[2], s.web_rotation[0], s.web_rotation[1], s.web_rotation[2]};
        for (double v : values)
            if (!std::isfinite(v)) return false;
        return true;
    }

    // Each seed is loaded and saved again, so the damage strikes text in the form the tool writes.
    // The order of kSeeds is kept, which makes texts.back() the seed given without "Photometry".
    // The saved text also has double quotes around attribute values, which the entity test
    // searches for.
    std::vector<std::wstring> seeds() {
        set_lighting_units(2);
        std::vector<std::wstring> texts;
        for (const wchar_t* seed : kSeeds) {
            // An ASSERT cannot stand here, as it returns without a value and this method returns a
            // vector.
            EXPECT_EQ(S_OK, load(seed)) << seed;
            texts.push_back(xml_of(save()));
        }
        return texts;
    }

    long pick(long n) { return mutations.pick(n); }

    damage mutations{std::vector<std::wstring>(std::begin(kNames), std::end(kNames))};
    int tried = 0, accepted = 0;
};

TEST_F(ToolDataFuzz, DamagedToolDataIsAnsweredAsItsDamageCallsFor) {
    const std::vector<std::wstring> texts = seeds();
    for (const std::wstring& text : texts) {
        auto doc = parsed(text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(S_OK, load_checked(root_of(doc.get()).get(), L"seed"));
    }

    mutations.rounds(texts, 500, [&](const damaged& input) {
        const HRESULT hr = load_checked(input);
        // A lamp colour temperature far outside 1000 to 20000 is refused.
        if (input.attribute == L"Temperature" &&
            (input.value == L"1e308" || input.value == L"1e309" || input.value == L"-1e308")) {
            EXPECT_EQ(E_FAIL, hr) << xml_of(input.node);
        }
    });

    // A document type declaration changes nothing: the data answers as it does without one, also
    // when an entity stands for an attribute's value.
    int declared = 0;
    for (int round = 0; round < 200; ++round) {
        const std::wstring& text = texts[pick(static_cast<long>(texts.size()))];
        const std::wstring value = kBadNumbers[pick(static_cast<long>(std::size(kBadNumbers)))];
        std::wstring plain = text, with_entity = text;
        const size_t quote = text.find(L"=\"");
        if (quote != std::wstring::npos && pick(2)) {
            const size_t end = text.find(L'"', quote + 2);
            plain = text.substr(0, quote + 2) + value + text.substr(end);
            with_entity = text.substr(0, quote + 2) + L"&v;" + text.substr(end);
        }
        auto declared_doc = parsed(L"<!DOCTYPE ToolData [<!ELEMENT ToolData ANY><!ENTITY v '" + value + L"'>]>" +
                                       with_entity,
                                   true);
        auto plain_doc = parsed(plain);
        ASSERT_TRUE(plain_doc) << plain;
        if (!declared_doc) continue;
        ++declared;
        ASSERT_EQ(S_OK, load(texts.back().c_str()));
        const HRESULT declared_hr = load_checked(root_of(declared_doc.get()).get(), L"declared");
        const std::wstring declared_state = state();
        ASSERT_EQ(S_OK, load(texts.back().c_str()));
        const HRESULT plain_hr = load_checked(root_of(plain_doc.get()).get(), L"plain");
        EXPECT_EQ(plain_hr, declared_hr) << plain;
        EXPECT_TRUE(state() == declared_state) << plain;
    }

    std::printf("lights tool data fuzz: %d inputs tried (%d accepted, %d with a declaration)\n", tried, accepted,
                declared);
    RecordProperty("inputs", tried);
    EXPECT_GT(tried, 2000);
}

TEST_F(ToolDataFuzz, InstructionsNamedLikeElementsAreNoElements) {
    set_lighting_units(2);
    ASSERT_EQ(S_OK, load(kSeeds[0]));
    ASSERT_TRUE(object().settings().photometry_loaded);
    auto doc = parsed(L"<ToolData><?Light PropertyValue='1'?></ToolData>");
    EXPECT_EQ(E_FAIL, load_checked(root_of(doc.get()).get(), L"an instruction for \"Light\""));
    doc = parsed(L"<ToolData><Light><LightType PropertyValue='2'/><?Photometry x?></Light></ToolData>");
    // load_checked holds that the load without "Photometry" cleared the flag.
    EXPECT_EQ(S_OK, load_checked(root_of(doc.get()).get(), L"an instruction for \"Photometry\""));
}

com::com_ptr<IXMLDOMNode> saved_data(tooltest::palette_tool& camera) {
    auto data = tooltest::xml_node();
    EXPECT_EQ(S_OK, camera.save(data.get()));
    return data;
}

// The camera tool's data in the default format, under the same damage and the same rules.
const wchar_t* const kCameraSeeds[] = {
    L"<ToolData><Tool><LensLength PropertyValue='50'/><RollAngle PropertyValue='0.25'/><IsPlotable "
    L"PropertyValue='-1'/><FrontPlane PropertyValue='12.5'/><BackPlane PropertyValue='-0.1'/><Clipping "
    L"PropertyValue='Front on'/><DiffProp PropertyValue='2.5'/></Tool></ToolData>",
    L"<ToolData><Tool><LensLength PropertyValue='10.763910416709722'/><FrontPlane PropertyValue='1e-300'/>"
    L"<BackPlane PropertyValue='1e300'/><Clipping PropertyValue='Off'/></Tool></ToolData>",
    L"<ToolData><Tool><FieldOfView PropertyValue='90'/><DiffProp PropertyValue='-7'/></Tool></ToolData>",
};
const wchar_t* const kCameraNames[] = {L"Tool", L"tool", L"LensLength", L"FieldOfView", L"RollAngle",
                                       L"IsPlotable", L"FrontPlane", L"BackPlane", L"Clipping", L"DiffProp"};

TEST(CameraToolDataFuzz, DamagedToolDataIsAllOrNothingAndSavesAsItLoads) {
    tooltest::palette_tool camera;
    ASSERT_TRUE(camera.tool);
    const surface tool{[&] { return xml_of(saved_data(camera)); }, [&](IXMLDOMNode* node) { return camera.load(node); },
                       [&] { return saved_data(camera); }};
    std::vector<std::wstring> texts;
    for (const wchar_t* seed : kCameraSeeds) {
        auto doc = parsed(seed);
        ASSERT_TRUE(doc) << seed;
        ASSERT_EQ(S_OK, load_by_the_rules(tool, root_of(doc.get()).get(), seed));
        texts.push_back(xml_of(saved_data(camera)));
    }
    int tried = 0, accepted = 0;
    damage mutations{std::vector<std::wstring>(std::begin(kCameraNames), std::end(kCameraNames))};
    mutations.rounds(texts, 500, [&](const damaged& input) {
        ++tried;
        const std::wstring before = xml_of(input.node);
        const HRESULT hr = load_by_the_rules(tool, input.node, std::wstring(input.kind) + L": " + before);
        EXPECT_TRUE(hr == S_OK || hr == E_INVALIDARG) << std::hex << hr << " " << before;
        EXPECT_EQ(before, xml_of(input.node));
        if (SUCCEEDED(hr)) ++accepted;
        // A real that is not wholly a finite number is not taken, and the load goes on (what is
        // saved then is finite: load_by_the_rules).
        const bool real = input.attribute == L"PropertyValue" &&
                          count(nodes(input.node, L"//*[self::FrontPlane or self::BackPlane or self::DiffProp]"
                                                  L"[@PropertyValue='NaN' or @PropertyValue='INF' or "
                                                  L"@PropertyValue='abc' or @PropertyValue='1e309']").get()) > 0;
        if (real) {
            EXPECT_EQ(S_OK, hr) << before;
        }
    });
    std::printf("camera tool data fuzz: %d inputs tried (%d accepted)\n", tried, accepted);
    EXPECT_GT(tried, 1500);
}

}  // namespace
