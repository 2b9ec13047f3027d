// Calls static Java methods by class path, name and signature, marshalling our host values.
#include "engine/jni/JniHostBackend.hpp"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/jni/JniThreadEnv.hpp"
#include "engine/jni/Utf16.hpp"

namespace qm {

namespace {

// Turns a call described by strings and host values into a static Java call and converts the
// answer back. invoke first parses the signature and checks the arguments against it, then gets a
// JNIEnv for the thread, finds the class and method, fills a jvalue array, makes the call and
// handles what it threw. Class lookup falls back on a process-wide class loader that
// rememberClassLoader must have stored earlier. Failed JNI lookups leave an exception pending, so
// these paths clear it before doing anything else.
static_assert(sizeof(jchar) == sizeof(char16_t));

enum class JavaType { Void, Int, Float, Bool, String };

// The parsed form of a JNI signature; args keeps the order in which the Java method declares its
// parameters.
struct Signature {
    std::vector<JavaType> args;
    JavaType result = JavaType::Void;
};

constexpr std::string_view kStringType = "Ljava/lang/String;";

// One type at `pos`, advancing past it; nullopt for anything we don't marshal.
std::optional<JavaType> parseType(std::string_view s, size_t& pos, bool allowVoid) {
    // Running out of text is a failure, which covers a signature that ends right after its closing
    // bracket.
    if (pos >= s.size()) return std::nullopt;
    switch (s[pos]) {
        case 'I':
            ++pos;
            return JavaType::Int;
        case 'F':
            ++pos;
            return JavaType::Float;
        case 'Z':
            ++pos;
            return JavaType::Bool;
        case 'V':
            if (!allowVoid) return std::nullopt;
            ++pos;
            return JavaType::Void;
        case 'L':
            // The whole class name must match, so other object types are refused. substr shortens
            // itself at the end of the text, so a cut-off name simply compares unequal.
            if (s.substr(pos, kStringType.size()) != kStringType) return std::nullopt;
            pos += kStringType.size();
            return JavaType::String;
        default:
            return std::nullopt;
    }
}

std::optional<Signature> parseSignature(std::string_view s) {
    if (s.empty() || s[0] != '(') return std::nullopt;
    Signature sig;
    size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        auto type = parseType(s, pos, false);
        if (!type) return std::nullopt;
        sig.args.push_back(*type);
    }
    if (pos >= s.size()) return std::nullopt;
    ++pos;
    auto result = parseType(s, pos, true);
    // The result type must end the text, so "()VI" is refused.
    if (!result || pos != s.size()) return std::nullopt;
    sig.result = *result;
    return sig;
}

// Types must match exactly, with no conversion: an int passed for F or Z is refused. invoke relies
// on this, since it picks the jvalue field from the host value and Java reads it by the signature.
bool matches(JavaType type, const HostValue& value) {
    switch (type) {
        case JavaType::Int:
            return std::holds_alternative<int>(value);
        case JavaType::Float:
            return std::holds_alternative<float>(value);
        case JavaType::Bool:
            return std::holds_alternative<bool>(value);
        case JavaType::String:
            return std::holds_alternative<std::string>(value);
        case JavaType::Void:
            break;
    }
    return false;
}

// Local references made during one call, released together when it ends.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;
    template <typename T>
    T keep(T ref) {
        // Null is passed through unrecorded, so a caller can wrap a JNI call directly and test the
        // result afterwards.
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

jstring newJavaString(JNIEnv* env, const std::string& text) {
    // Goes through UTF-16 because JNI's own UTF-8 functions use a modified encoding that differs
    // for U+0000 and for characters beyond U+FFFF. The explicit length also keeps embedded zeros.
    const std::u16string units = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

// A Java null comes back as "".
std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units, not characters. GetStringRegion copies into our buffer, so
    // there is nothing to release afterwards.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

// Takes the pending exception off the thread. Its text is returned when `describe` is set; a
// failure to describe it is swallowed too, so nothing stays pending.
std::string takeException(JNIEnv* env, bool describe) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the description starts, because most JNI functions, including the ones used
    // below, must not be called while an exception is pending.
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "unknown exception";
    if (describe) {
        LocalRefs refs(env);
        jclass type = refs.keep(env->GetObjectClass(thrown));
        jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto message = refs.keep(static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
            // If toString itself throws, the default text stays and the new exception is cleared
            // below.
            if (!env->ExceptionCheck()) text = fromJavaString(env, message);
        }
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    return text;
}

std::atomic<JavaVM*> gLoadedVm{nullptr};
std::mutex gLoaderMutex;
jobject gClassLoader = nullptr;  // global reference, kept for the life of the process

// The class through the remembered class loader; null (nothing pending) when it can't.
jclass findThroughLoader(JNIEnv* env, const std::string& classPath) {
    jobject loader = nullptr;
    {
        std::lock_guard lock(gLoaderMutex);
        loader = gClassLoader;
    }
    if (!loader) return nullptr;
    LocalRefs refs(env);
    jclass loaderType = refs.keep(env->GetObjectClass(loader));
    jmethodID loadClass =
        env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClass) {
        takeException(env, false);
        return nullptr;
    }
    // loadClass expects dots where FindClass expects slashes: "a/b/C" becomes "a.b.C".
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = refs.keep(newJavaString(env, dotted));
    if (!name) {
        takeException(env, false);
        return nullptr;
    }
    // This reference is not put in refs, which would delete it on return; the caller has to
    // release it.
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (env->ExceptionCheck()) {
        takeException(env, false);
        return nullptr;
    }
    return found;
}

// FindClass, then the remembered loader. A class that is not there is a normal outcome:
// its NoClassDefFoundError is cleared, not reported.
jclass findClass(JNIEnv* env, const std::string& classPath) {
    jclass found = env->FindClass(classPath.c_str());
    if (found) return found;
    // The failed FindClass left an exception pending, and the loader lookup makes further JNI
    // calls.
    takeException(env, false);
    return findThroughLoader(env, classPath);
}

}  // namespace

JniHostBackend::JniHostBackend(void* javaVm) : javaVm_(javaVm) {}

void* JniHostBackend::loadedVm() {
    return gLoadedVm.load();
}

void JniHostBackend::setLoadedVm(void* javaVm) {
    gLoadedVm.store(static_cast<JavaVM*>(javaVm));
}

// Returns false, leaving any loader stored earlier in place, when a step fails or when the class
// reports a null loader, as classes of the bootstrap loader may.
bool JniHostBackend::rememberClassLoader(void* javaVm, const std::string& classPath) {
    JniThreadEnv scope(static_cast<JavaVM*>(javaVm));
    JNIEnv* env = scope.get();
    if (!env) return false;
    LocalRefs refs(env);
    jclass type = refs.keep(env->FindClass(classPath.c_str()));
    if (!type) {
        takeException(env, false);
        return false;
    }
    // The class of a class object is java.lang.Class, which is where getClassLoader is declared.
    jclass classType = refs.keep(env->GetObjectClass(type));
    jmethodID getLoader =
        env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getLoader) {
        takeException(env, false);
        return false;
    }
    jobject loader = refs.keep(env->CallObjectMethod(type, getLoader));
    if (env->ExceptionCheck() || !loader) {
        takeException(env, false);
        return false;
    }
    // A local reference is valid only on this thread and is released when this method returns; a
    // global one can be used later from other threads.
    jobject global = env->NewGlobalRef(loader);
    if (!global) return false;
    std::lock_guard lock(gLoaderMutex);
    if (gClassLoader) env->DeleteGlobalRef(gClassLoader);
    gClassLoader = global;
    return true;
}

// A void call that succeeds returns a default-constructed HostValue, so callers can tell it from
// the nullopt of a failure. A missing class or method gives nullopt without a log line, while a
// bad signature or mismatched arguments are logged.
std::optional<HostValue> JniHostBackend::invoke(const std::string& classPath,
                                                const std::string& name,
                                                const std::string& signature,
                                                const std::vector<HostValue>& args) {
    const std::string where = classPath + "." + name + signature;
    const auto sig = parseSignature(signature);
    if (!sig) {
        Log::warning("host call " + where + ": signature not supported");
        return std::nullopt;
    }
    if (sig->args.size() != args.size()) {
        Log::warning("host call " + where + ": wrong number of arguments");
        return std::nullopt;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (!matches(sig->args[i], args[i])) {
            Log::warning("host call " + where + ": argument " + std::to_string(i + 1) +
                         " does not match the signature");
            return std::nullopt;
        }
    }

    JniThreadEnv scope(static_cast<JavaVM*>(javaVm_));
    JNIEnv* env = scope.get();
    if (!env) return std::nullopt;
    // Declared after scope so that it is destroyed first: the references must be deleted before
    // scope can detach the thread.
    LocalRefs refs(env);

    jclass type = refs.keep(findClass(env, classPath));
    if (!type) return std::nullopt;
    jmethodID method = env->GetStaticMethodID(type, name.c_str(), signature.c_str());
    if (!method) {
        takeException(env, false);
        return std::nullopt;
    }

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const HostValue& arg = args[i];
        if (auto* v = std::get_if<int>(&arg)) {
            values[i].i = static_cast<jint>(*v);
        } else if (auto* f = std::get_if<float>(&arg)) {
            values[i].f = static_cast<jfloat>(*f);
        } else if (auto* b = std::get_if<bool>(&arg)) {
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            // The string must stay referenced until the call has been made, so refs holds it until
            // invoke returns.
            values[i].l = refs.keep(newJavaString(env, *s));
            if (!values[i].l) {
                Log::warning("host call " + where + ": " + takeException(env, true));
                return std::nullopt;
            }
        }
    }

    // The array forms of the call functions take their arguments from values in signature order;
    // which function is used must follow the declared return type.
    HostValue result;
    switch (sig->result) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(type, method, values.data());
            break;
        case JavaType::Int:
            result = static_cast<int>(env->CallStaticIntMethodA(type, method, values.data()));
            break;
        case JavaType::Float:
            result = static_cast<float>(env->CallStaticFloatMethodA(type, method, values.data()));
            break;
        case JavaType::Bool:
            result = env->CallStaticBooleanMethodA(type, method, values.data()) != JNI_FALSE;
            break;
        case JavaType::String: {
            auto text = refs.keep(
                static_cast<jstring>(env->CallStaticObjectMethodA(type, method, values.data())));
            // With an exception pending the returned reference means nothing and string functions
            // must not be called, so conversion waits for this check.
            if (!env->ExceptionCheck()) result = fromJavaString(env, text);
            break;
        }
    }
    // After a throw the value stored in result is meaningless, so it is dropped. Clearing the
    // exception also keeps it from disturbing the thread's next JNI call.
    if (env->ExceptionCheck()) {
        Log::warning("host call " + where + " threw " + takeException(env, true));
        return std::nullopt;
    }
    return result;
}

}  // namespace qm
