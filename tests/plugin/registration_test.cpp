/*
 * Registers the plug-in and its component with a StandInHost, and checks what is handed out, what
 * is refused and which references remain. The definitions handed out are the host's own objects,
 * so the tests can cast them back and read what was recorded. RegisterDespite injects one fault at
 * a time, and the last test runs it over a table of host calls and outcomes.
 */
#include <gtest/gtest.h>

#include "host/definitions.h"
#include "host/plugin_library.h"
#include "host/stand_in_host.h"

namespace da100 {
namespace {

class RegistrationTest : public testing::Test {
 protected:
  // By now the locals of the test body are gone, so its InterfacePtrs have let go of what they
  // held.
  void TearDown() override { EXPECT_EQ(host_.References(), 0); }

  // The result of the plug-in's or the component's registration, which must hand out a definition exactly
  // when it succeeds, and keep no reference.
  template <class Definition>
  MOXResult RegisterDespite(const Fault& fault) {
    host_.Inject(fault);
    // An address that is neither null nor a definition, so that an untouched out can be told from
    // both.
    auto* const unwritten = reinterpret_cast<Definition*>(this);
    Definition* out = unwritten;
    const MOXResult result = Register(&out);
    EXPECT_NE(out, unwritten);
    EXPECT_EQ(out != nullptr, result == MOX_S_OK);
    if (out != unwritten) ReleaseInterfacePtr(out);
    EXPECT_EQ(host_.References(), 0);
    host_.ClearFaults();
    return result;
  }

  // The type of out picks the overload, which is how RegisterDespite reaches either entry point.
  MOXResult Register(IPluginDefinition** out) { return library_.registerPlugin(&host_, out); }
  MOXResult Register(IComponentDefinition** out) { return library_.registerComponent(&host_, 0, out); }

  StandInHost host_;
  PluginLibrary library_;
};

TEST_F(RegistrationTest, DescribesThePlugin) {
  InterfacePtr<IPluginDefinition> out;
  ASSERT_EQ(Register(out.Out()), MOX_S_OK);
  const auto& definition = static_cast<PluginDefinition&>(*out);
  EXPECT_EQ(definition.identity,
            (PluginDefinition::Identity{kDA100PluginID, 2, 0, u"CMVelmorDA100Codec.qem", kPluginVendorID,
                                        u"Velmor Technology, Inc.", 1, 1}));
  EXPECT_EQ(definition.attribute, (PluginDefinition::Attribute{kPluginDefEntryKey, kPluginDefEntryType,
                                                               u"DA100 Codec Plugin", 0xFFFFFFFF}));
}

TEST_F(RegistrationTest, DescribesTheComponent) {
  InterfacePtr<IComponentDefinition> out;
  ASSERT_EQ(Register(out.Out()), MOX_S_OK);
  EXPECT_EQ(static_cast<ComponentDefinition&>(*out).identity,
            (ComponentDefinition::Identity{CLSID_DA100Codec, kCodecComponentType, 2, 0, CLSID_DA100CodecImpl,
                                           u"DA100 Codec"}));
}

TEST_F(RegistrationTest, RefusesBadArgumentsWithoutWriting) {
  auto* plugin = reinterpret_cast<IPluginDefinition*>(this);
  auto* component = reinterpret_cast<IComponentDefinition*>(this);
  EXPECT_EQ(library_.registerPlugin(nullptr, &plugin), MOX_E_POINTER);
  EXPECT_EQ(library_.registerPlugin(&host_, nullptr), MOX_E_POINTER);
  // Index 5 is refused for itself when there is a host, so this answer shows that the null host is
  // found first.
  EXPECT_EQ(library_.registerComponent(nullptr, 5, &component), MOX_E_POINTER);
  EXPECT_EQ(library_.registerComponent(&host_, 0, nullptr), MOX_E_POINTER);
  EXPECT_EQ(library_.registerComponent(&host_, 1, &component), MOX_E_INVALIDARG);
  EXPECT_NE(plugin, nullptr);
  EXPECT_NE(component, nullptr);
}

TEST_F(RegistrationTest, EachWayThatAHostCanFailLeavesItsCountsAsTheyWere) {
  using enum HostCall;
  // Unlike the MOX codes expected below, so getting it back shows that the host's own answer was
  // passed on.
  constexpr MOXResult kHostsOwn = -1234;
  for (const HostCall call : {kQuery, kCreate, kDefinePlugin, kSetAttribute, kDefineComponent}) {
    SCOPED_TRACE(static_cast<int>(call));
    const bool givesObject = call == kQuery || call == kCreate;
    // The host's failure comes back unchanged even if it served an object with it, while
    // MOX_S_FALSE becomes MOX_S_OK. Success without an object is MOX_E_POINTER for the two calls
    // that should give one. An exception becomes MOX_E_UNEXPECTED and doesn't leave the library.
    const std::pair<Fault, MOXResult> cases[] = {
        {{.call = call, .result = kHostsOwn}, kHostsOwn},
        {{.call = call, .result = kHostsOwn, .effect = FaultEffect::kServe}, kHostsOwn},
        {{.call = call, .result = MOX_S_FALSE, .effect = FaultEffect::kServe}, MOX_S_OK},
        {{.call = call, .result = MOX_S_OK}, givesObject ? MOX_E_POINTER : MOX_S_OK},
        {{.call = call, .result = MOX_S_FALSE}, givesObject ? MOX_E_POINTER : MOX_S_OK},
        {{.call = call, .effect = FaultEffect::kThrow}, MOX_E_UNEXPECTED},
    };
    for (const auto& [fault, expected] : cases) {
      // Plug-in registration is tried with four of the calls, and component registration with
      // kQuery, kCreate and kDefineComponent.
      if (call != kDefineComponent) {
        EXPECT_EQ(RegisterDespite<IPluginDefinition>(fault), expected);
      }
      if (call == kDefineComponent || givesObject) {
        EXPECT_EQ(RegisterDespite<IComponentDefinition>(fault), expected);
      }
    }
  }
}

}  // namespace
}  // namespace da100
