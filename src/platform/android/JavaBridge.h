// Static calls into a Java class by method name and class path; a missing class or method does nothing.
#pragma once

class JavaBridge {
public:
    /// "(Ljava/lang/String;)I"; 0 when the call cannot be made.
    static int jniCommonIntCall(const char* method, const char* classPath, const char* arg);
    /// "(Ljava/lang/String;Z)I"; 0 when the call cannot be made.
    static int jniCommonIntCall(const char* method, const char* classPath, const char* arg, bool flag);

    /// "(Ljava/lang/String;)V".
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg);
    /// "(Ljava/lang/String;Z)V".
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg, bool flag);
    /// "(Ljava/lang/String;I)V"; the value is narrowed to a Java int.
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg, long value);
    /// "(Ljava/lang/String;I)V".
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg, int value);
    /// "()V".
    static void jniCommonVoidCall(const char* method, const char* classPath);
    /// "(I)V".
    static void jniCommonVoidCall(const char* method, const char* classPath, unsigned int value);
    /// "(F)V".
    static void jniCommonVoidCall(const char* method, const char* classPath, float value);

    /// "()F"; 0.0 when the call cannot be made.
    static float jniCommonFloatCall(const char* method, const char* classPath);
    /// "()Z"; false when the call cannot be made.
    static bool jniCommonBoolCall(const char* method, const char* classPath);
    /// "(I)Z"; false when the call cannot be made.
    static bool jniCommonBoolCall(const char* method, const char* classPath, unsigned int value);
};
